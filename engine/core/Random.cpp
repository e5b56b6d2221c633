#include "engine/core/Random.h"

namespace eng {

namespace {
uint64_t Scramble(uint64_t z) {
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}
}  // namespace

void Random::InitState(uint64_t seed) {
  seed_ = seed;
  // Scrambled, so that neighbouring seeds are not the same sequence shifted by one draw.
  state_ = Scramble(seed + 0x853c49e6748fea9bULL);
}

uint64_t Random::Seed() { return seed_; }

uint64_t Random::NextU64() {
  // splitmix64: small, fast and good enough for gameplay draws.
  return Scramble(state_ += 0x9E3779B97F4A7C15ULL);
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  return static_cast<int>(min + static_cast<int64_t>(NextU64() % span));
}

float Random::value() {
  // 24 random bits over [0, 2^24] inclusive so that 1.0 is reachable.
  uint64_t v = NextU64() % ((1ULL << 24) + 1);
  return static_cast<float>(v) / static_cast<float>(1 << 24);
}

float Random::Range(float min, float max) { return min + (max - min) * value(); }

}  // namespace eng
