/*
 * A box centred on its collider's centre; size_ holds full edge lengths, which MakeShape and
 * ContainsLocal scale and halve for themselves.
 */
#pragma once
#include "engine/physics/Collider.h"

namespace eng {

class BoxCollider final : public Collider {
 public:
  const Vector3& size() const { return size_; }
  void SetSize(const Vector3& s);

 protected:
  std::unique_ptr<btCollisionShape> MakeShape(const Vector3& scale) const override;
  bool ContainsLocal(const Vector3& p, const Vector3& scale) const override;

 private:
  Vector3 size_ = Vector3::one();
};

}  // namespace eng
