#include "engine/physics/BoxCollider.h"

#include "engine/physics/PaddedShape.h"

namespace eng {

namespace {
// Bullet keeps a margin inside the box; a thin box gets a thinner one so its faces stay put.
constexpr float kBoxMargin = 0.04f;
constexpr float kMinHalfExtent = 1e-4f;
}  // namespace

void BoxCollider::SetSize(const Vector3& s) {
  if (s == size_) return;
  size_ = s;
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::MakeShape(const Vector3& scale) const {
  btVector3 half(std::max(std::fabs(size_.x * scale.x) * 0.5f, kMinHalfExtent),
                 std::max(std::fabs(size_.y * scale.y) * 0.5f, kMinHalfExtent),
                 std::max(std::fabs(size_.z * scale.z) * 0.5f, kMinHalfExtent));
  auto box = std::make_unique<PaddedShape<btBoxShape>>(half);
  float smallest = std::min(half.x(), std::min(half.y(), half.z()));
  box->setMargin(std::min(kBoxMargin, smallest * 0.5f));
  return box;
}

bool BoxCollider::ContainsLocal(const Vector3& p, const Vector3& scale) const {
  Vector3 half = Vector3::Scale(Vector3{std::fabs(size_.x), std::fabs(size_.y), std::fabs(size_.z)}, scale) * 0.5f;
  return std::fabs(p.x) <= half.x && std::fabs(p.y) <= half.y && std::fabs(p.z) <= half.z;
}

}  // namespace eng
