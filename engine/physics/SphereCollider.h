/*
 * Declares a sphere collider whose radius, 0.5 until set, changes only through SetRadius, so
 * ShapeChanged follows each new value.
 */
#pragma once
#include "engine/physics/Collider.h"

namespace eng {

class SphereCollider final : public Collider {
 public:
  float radius() const { return radius_; }
  void SetRadius(float r);

 protected:
  std::unique_ptr<btCollisionShape> MakeShape(const Vector3& scale) const override;
  bool ContainsLocal(const Vector3& p, const Vector3& scale) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace eng
