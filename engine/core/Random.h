#pragma once
// The one seedable generator: integer ranges exclude the maximum, float ranges include it.
#include <cstdint>

namespace eng {

class Random {
 public:
  static void InitState(uint64_t seed);
  static uint64_t Seed();
  // [min, max) for integers; min when max <= min.
  static int Range(int min, int max);
  // [min, max] for floats.
  static float Range(float min, float max);
  static float value();  // [0, 1]
  static uint64_t NextU64();
  // The generator's position, for state hashes (reading it draws nothing).
  static uint64_t State() { return state_; }

 private:
  static inline uint64_t state_ = 0x853c49e6748fea9bULL;
  static inline uint64_t seed_ = 0;
};

}  // namespace eng
