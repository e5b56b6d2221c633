/*
 * Restores the default scene look and computes how much of a surface the fog leaves visible.
 */
#include "engine/render/RenderSettings.h"

#include <cmath>

namespace eng {

void RenderSettings::Reset() {
  fog = false;
  fogColor = Color::Hex(0x8EC9F0);
  fogMode = FogMode::Linear;
  fogDensity = 0.01f;
  fogStartDistance = 30.0f;
  fogEndDistance = 160.0f;
  ambientLight = Color(0.45f, 0.47f, 0.52f, 1.0f);
}

float RenderSettings::FogFactor(float d) {
  if (!fog) return 1.0f;
  switch (fogMode) {
    case FogMode::Linear: {
      float span = fogEndDistance - fogStartDistance;
      // Start and end that meet or cross would divide by zero or flip the ramp, so the fog becomes
      // a hard edge.
      if (span <= 1e-6f) return d < fogEndDistance ? 1.0f : 0.0f;
      // With 30 to 160, a surface at 95 gives 65 / 130 = 0.5.
      return Mathf::Clamp01((fogEndDistance - d) / span);
    }
    case FogMode::Exponential:
      return Mathf::Clamp01(std::exp(-fogDensity * d));
    case FogMode::ExponentialSquared: {
      float k = fogDensity * d;
      return Mathf::Clamp01(std::exp(-k * k));
    }
  }
  return 1.0f;
}

}  // namespace eng
