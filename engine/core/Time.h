#pragma once
// Frame and game time. deltaTime and time are scaled by timeScale; a pause sets it to 1e-7.

#include <cstdint>

namespace eng {

class Time {
 public:
  static inline float deltaTime = 0.0f;          // scaled, capped
  static inline float unscaledDeltaTime = 0.0f;  // capped
  static inline double time = 0.0;               // scaled game time since start
  static inline double unscaledTime = 0.0;
  static inline double realtimeSinceStartup = 0.0;
  static inline float timeScale = 1.0f;
  static inline float fixedDeltaTime = 0.02f;
  static inline float maximumDeltaTime = 0.1f;  // a long frame slows the game instead of jumping
  static inline int maxFixedStepsPerFrame = 5;
  static inline int64_t frameCount = 0;
  static inline double fixedAccumulator = 0.0;
  // Fraction of a fixed step between the last step and now, for render interpolation.
  static inline float fixedInterpolation = 0.0f;
  static inline bool inFixedStep = false;

  static void Reset();
  // Advances the frame clocks from a measured frame duration; returns the number of
  // fixed steps to run this frame.
  static int BeginFrame(double realDt, double realNow);
};

}  // namespace eng
