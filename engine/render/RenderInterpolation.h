#pragma once
// How the renderer learns the drawn pose of moving bodies between fixed steps. Physics sets
// the provider; the renderer asks it once per frame for (transform, interpolated pose) pairs
// and draws those transforms and their children at the interpolated pose.
#include <functional>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

class Transform;

struct InterpolatedPose {
  Transform* transform;
  Vector3 position;
  Quaternion rotation;
};

class RenderInterpolation {
 public:
  // Fills `out` with the interpolated world pose of each moving body for factor alpha
  // (Time::fixedInterpolation). None set: everything is drawn at its simulated pose.
  using Provider = std::function<void(float alpha, std::vector<InterpolatedPose>& out)>;
  static void SetProvider(Provider p);
  static bool HasProvider();
  static void Gather(float alpha, std::vector<InterpolatedPose>& out);
};

}  // namespace eng
