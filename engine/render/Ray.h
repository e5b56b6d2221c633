#pragma once
// A half-line in world space, as cameras hand them out for picking.
#include "engine/core/Math.h"

namespace eng {

struct Ray {
  Vector3 origin;
  Vector3 direction = Vector3::forward();  // unit length
  constexpr Ray() = default;
  Ray(const Vector3& o, const Vector3& d) : origin(o), direction(d.normalized()) {}
};

}  // namespace eng
