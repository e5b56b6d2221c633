#include "engine/render/ResolutionScale.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// A frame a quarter over budget is slow (at 60 fps: past 20.8 ms); one within 8 % of it is
// on time (vsync jitter included).
constexpr double kSlowOver = 1.25;
constexpr double kOnTimeWithin = 1.08;
// Down a step when 12 of the last 20 frames were slow: a lone hitch (a stage loading)
// moves nothing.
constexpr int kWindow = 20;
constexpr int kSlowToDrop = 12;
// Up a step after this long with no slow frame; doubled (to at most a minute) when the
// rise is undone within kProbation seconds.
constexpr double kRiseWait = 3.0;
constexpr double kRiseWaitMax = 60.0;
constexpr double kProbation = 2.0;

struct State {
  int level = 5;  // steps above kMin: 5 = 1.0
  float fixed = 0.0f;
  unsigned window = 0;  // the last kWindow frames, one bit each: slow
  int frames = 0;
  double onTimeFor = 0.0;
  double riseWait = kRiseWait;
  double sinceRise = 1e9;
  int drops = 0, rises = 0;
};
State& S() {
  static State s;
  return s;
}

constexpr int kLevels = 5;  // (kMax - kMin) / kStep

}  // namespace

float ResolutionScale::current() {
  const State& s = S();
  if (!dynamic) return s.fixed > 0.0f ? s.fixed : kMax;
  return kMin + kStep * static_cast<float>(s.level);
}

void ResolutionScale::AddFrame(double seconds) {
  if (!dynamic || !(seconds > 0.0)) return;
  State& s = S();
  const double budget = 1.0 / std::max(1.0f, targetFps);
  const bool slow = seconds > budget * kSlowOver;
  s.window = ((s.window << 1) | (slow ? 1u : 0u)) & ((1u << kWindow) - 1u);
  s.frames = std::min(s.frames + 1, kWindow);
  s.sinceRise += seconds;
  s.onTimeFor = seconds <= budget * kOnTimeWithin ? s.onTimeFor + seconds : (slow ? 0.0 : s.onTimeFor);
  int slowCount = 0;
  for (unsigned w = s.window; w; w &= w - 1) ++slowCount;
  if (s.frames >= kWindow && slowCount >= kSlowToDrop) {
    if (s.level > 0) {
      --s.level;
      ++s.drops;
      // Undone right after a rise: that size cannot be held; wait longer before trying again.
      if (s.sinceRise < kProbation) s.riseWait = std::min(kRiseWaitMax, s.riseWait * 2.0);
    }
    s.window = 0;
    s.frames = 0;
    s.onTimeFor = 0.0;
    return;
  }
  if (s.level < kLevels && s.onTimeFor >= s.riseWait) {
    ++s.level;
    ++s.rises;
    s.sinceRise = 0.0;
    s.onTimeFor = 0.0;
  }
  // A long time held at a size that was once too much: trust rises again.
  if (s.sinceRise > kRiseWaitMax) s.riseWait = kRiseWait;
}

void ResolutionScale::Reset() {
  const float fixed = S().fixed;
  S() = State{};
  S().fixed = fixed;
}

void ResolutionScale::SetFixed(float scale) { S().fixed = scale > 0.0f ? std::clamp(scale, 0.1f, 1.0f) : 0.0f; }

int ResolutionScale::drops() { return S().drops; }
int ResolutionScale::rises() { return S().rises; }

}  // namespace eng
