/*
 * Turns measured frame durations into scaled and unscaled clocks and a count of fixed steps. The
 * accumulator carries the unused remainder into the next frame.
 */
#include "engine/core/Time.h"

#include <algorithm>

namespace eng {

void Time::Reset() {
  deltaTime = unscaledDeltaTime = 0.0f;
  time = unscaledTime = realtimeSinceStartup = 0.0;
  timeScale = 1.0f;
  fixedDeltaTime = 0.02f;
  frameCount = 0;
  fixedAccumulator = 0.0;
  fixedInterpolation = 0.0f;
  inFixedStep = false;
}

int Time::BeginFrame(double realDt, double realNow) {
  ++frameCount;
  realtimeSinceStartup = realNow;
  float udt = static_cast<float>(std::clamp(realDt, 0.0, static_cast<double>(maximumDeltaTime)));
  unscaledDeltaTime = udt;
  unscaledTime += udt;
  float scale = std::max(0.0f, timeScale);
  deltaTime = udt * scale;
  time += deltaTime;
  fixedAccumulator += deltaTime;
  int steps = 0;
  // With a 0.02 step, 0.05 of scaled time runs two steps and leaves 0.01, an interpolation of 0.5.
  // The tolerance keeps rounding from delaying a step that is due.
  while (fixedAccumulator >= fixedDeltaTime - 1e-9 && steps < maxFixedStepsPerFrame) {
    fixedAccumulator -= fixedDeltaTime;
    ++steps;
  }
  // Steps beyond the cap are dropped rather than carried: the game slows instead of spiralling.
  if (steps == maxFixedStepsPerFrame && fixedAccumulator > fixedDeltaTime) fixedAccumulator = 0.0;
  fixedInterpolation = static_cast<float>(std::clamp(fixedAccumulator / fixedDeltaTime, 0.0, 1.0));
  return steps;
}

}  // namespace eng
