/*
 * Turns a stored radius into a Bullet sphere and a point test, both scaled by the largest absolute
 * axis, so radius 0.5 under scale (1, -3, 2) gives 1.5.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/core/Log.h"
#include "engine/physics/PaddedShape.h"

namespace eng {

namespace {
constexpr float kMinRadius = 1e-4f;
float MaxAbs(const Vector3& s) { return std::max(std::fabs(s.x), std::max(std::fabs(s.y), std::fabs(s.z))); }
}  // namespace

void SphereCollider::SetRadius(float r) {
  if (r < 0.0f) {
    Log::Warning("a sphere collider's radius cannot be negative; using its magnitude");
    r = -r;
  }
  if (r == radius_) return;
  radius_ = r;
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::MakeShape(const Vector3& scale) const {
  // The floor keeps a zero radius or scale from making a shape of no size.
  return std::make_unique<PaddedShape<btSphereShape>>(std::max(radius_ * MaxAbs(scale), kMinRadius));
}

bool SphereCollider::ContainsLocal(const Vector3& p, const Vector3& scale) const {
  float r = radius_ * MaxAbs(scale);
  return p.sqrMagnitude() <= r * r;
}

}  // namespace eng
