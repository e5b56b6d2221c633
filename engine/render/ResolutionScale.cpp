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
// Down a step, too, when the last second's frame rate falls under 95 % of the target: on a
// display that shows frames at its refresh, one frame in ten missing it is a visible judder
// that the rule above never sees. Each frame counts at most two budgets, so one long hitch
// does not weigh as a second of slow frames.
constexpr int kRateWindow = 60;
constexpr double kRateShare = 0.95;
// Up a step after this long with no slow frame; doubled (to at most a minute) when the
// rise is undone within kProbation seconds.
constexpr double kRiseWait = 3.0;
constexpr double kRiseWaitMax = 60.0;
constexpr double kProbation = 2.0;

struct State {
  int level = 0;  // steps below kMax
  float fixed = 0.0f;
  unsigned window = 0;  // the last kWindow frames, one bit each: slow
  int frames = 0;
  double onTimeFor = 0.0;
  double riseWait = kRiseWait;
  double sinceRise = 1e9;
  int drops = 0, rises = 0;
  double recent[kRateWindow] = {};  // the last frames' intervals (capped), a ring
  int recentCount = 0, recentNext = 0;
  double recentSum = 0.0;
};
State& S() {
  static State s;
  return s;
}

// The steps down to the floor: (kMax - floor) / kStep.
int Levels() {
  const float floor = std::clamp(ResolutionScale::minimum, 0.1f, ResolutionScale::kMax);
  return static_cast<int>(std::lround((ResolutionScale::kMax - floor) / ResolutionScale::kStep));
}

}  // namespace

float ResolutionScale::current() {
  State& s = S();
  if (!dynamic) return s.fixed > 0.0f ? s.fixed : kMax;
  s.level = std::min(s.level, Levels());
  return kMax - kStep * static_cast<float>(s.level);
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
  const double capped = std::min(seconds, 2.0 * budget);
  s.recentSum += capped - (s.recentCount == kRateWindow ? s.recent[s.recentNext] : 0.0);
  s.recent[s.recentNext] = capped;
  s.recentNext = (s.recentNext + 1) % kRateWindow;
  s.recentCount = std::min(s.recentCount + 1, kRateWindow);
  const bool rateLow = s.recentCount == kRateWindow && s.recentSum > kRateWindow * budget / kRateShare;
  int slowCount = 0;
  for (unsigned w = s.window; w; w &= w - 1) ++slowCount;
  if ((s.frames >= kWindow && slowCount >= kSlowToDrop) || rateLow) {
    if (s.level < Levels()) {
      ++s.level;
      ++s.drops;
      // Undone right after a rise: that size cannot be held; wait longer before trying again.
      if (s.sinceRise < kProbation) s.riseWait = std::min(kRiseWaitMax, s.riseWait * 2.0);
    }
    s.window = 0;
    s.frames = 0;
    s.onTimeFor = 0.0;
    s.recentCount = s.recentNext = 0;
    s.recentSum = 0.0;
    return;
  }
  if (s.level > 0 && s.onTimeFor >= s.riseWait) {
    --s.level;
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
