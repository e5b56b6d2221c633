/*
 * Turns a capsule's radius, height and axis into a Bullet shape and tests points against the same
 * capsule. Both take their scaled dimensions from Measure, so point tests match the simulated
 * shape.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/core/Log.h"
#include "engine/physics/PaddedShape.h"

namespace eng {

namespace {
constexpr float kMinRadius = 1e-4f;

struct Dims {
  float radius;
  float halfSegment;  // half the length of the straight part
};

// The radius grows with the larger scale across the axis, the height with the scale along it.
// Radius 0.5 and height 2 on axis 1 at scale (1, 2, 3) give r = 1.5, h = 4 and a half segment of 2
// - 1.5 = 0.5.
Dims Measure(float radius, float height, int axis, const Vector3& scale) {
  float a = std::fabs(scale[axis]);
  float c1 = std::fabs(scale[(axis + 1) % 3]), c2 = std::fabs(scale[(axis + 2) % 3]);
  float r = std::max(radius * std::max(c1, c2), kMinRadius);
  float h = height * a;
  return {r, std::max(0.0f, h * 0.5f - r)};
}
}  // namespace

void CapsuleCollider::SetRadius(float r) {
  if (r < 0.0f) {
    Log::Warning("a capsule collider's radius cannot be negative; using its magnitude");
    r = -r;
  }
  if (r == radius_) return;
  radius_ = r;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float h) {
  if (h < 0.0f) {
    Log::Warning("a capsule collider's height cannot be negative; using its magnitude");
    h = -h;
  }
  if (h == height_) return;
  height_ = h;
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::MakeShape(const Vector3& scale) const {
  Dims d = Measure(radius_, height_, direction_, scale);
  // Bullet's capsule height is the distance between the cap centres, without the caps.
  float segment = d.halfSegment * 2.0f;
  switch (direction_) {
    case 0:
      return std::make_unique<PaddedShape<btCapsuleShapeX>>(d.radius, segment);
    case 2:
      return std::make_unique<PaddedShape<btCapsuleShapeZ>>(d.radius, segment);
    default:
      return std::make_unique<PaddedShape<btCapsuleShape>>(d.radius, segment);
  }
}

bool CapsuleCollider::ContainsLocal(const Vector3& p, const Vector3& scale) const {
  Dims d = Measure(radius_, height_, direction_, scale);
  // Nearest point on the segment between the cap centres; inside means within the radius of it.
  float along = std::clamp(p[direction_], -d.halfSegment, d.halfSegment);
  Vector3 axisPoint;
  if (direction_ == 0) axisPoint = {along, 0, 0};
  if (direction_ == 1) axisPoint = {0, along, 0};
  if (direction_ == 2) axisPoint = {0, 0, along};
  return (p - axisPoint).sqrMagnitude() <= d.radius * d.radius;
}

}  // namespace eng
