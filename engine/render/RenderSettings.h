#pragma once
// Scene-wide look: fog and ambient light. Values return to these defaults on every scene
// load, so one scene's cave fog never leaks into the next.
#include "engine/core/Math.h"

namespace eng {

enum class FogMode { Linear, Exponential, ExponentialSquared };

class RenderSettings {
 public:
  static inline bool fog = false;
  static inline Color fogColor = Color::Hex(0x8EC9F0);
  static inline FogMode fogMode = FogMode::Linear;
  static inline float fogDensity = 0.01f;
  static inline float fogStartDistance = 30.0f;
  static inline float fogEndDistance = 160.0f;
  static inline Color ambientLight = Color(0.45f, 0.47f, 0.52f, 1.0f);

  static void Reset();
  // How much of a surface at this view distance still shows (1 = no fog, 0 = all fog).
  static float FogFactor(float distance);
};

}  // namespace eng
