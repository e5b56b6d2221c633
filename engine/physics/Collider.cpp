/*
 * Ties a collider's lifetime and edits to the physics world: enabling adds it, disabling or a
 * destroy request removes it, and edits made in between refresh it there.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BulletHeaders.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

Collider::Collider() = default;
Collider::~Collider() = default;

void Collider::SetIsTrigger(bool t) {
  if (t == isTrigger_) return;
  isTrigger_ = t;
  Rebuild();
}

void Collider::SetCenter(const Vector3& c) {
  if (c == center_) return;
  center_ = c;
  Rebuild();
}

void Collider::ShapeChanged() {
  // Set even while out of the world, so the kept shape_ is remade at the next insert.
  shapeDirty_ = true;
  Rebuild();
}

void Collider::Rebuild() {
  if (inWorld()) PhysicsWorld::Get().Refresh(this);
}

bool Collider::ContainsPoint(const Vector3& worldPoint) const {
  const Transform* t = transform();
  Vector3 scale = t->lossyScale();
  // Undoes position and rotation but not scale, so the centre must be scaled before it is
  // subtracted.
  Vector3 local = t->rotation().Inverse() * (worldPoint - t->position()) - Vector3::Scale(center_, scale);
  Vector3 absScale{std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
  return ContainsLocal(local, absScale);
}

void Collider::OnEnable() {
  if (!destroying()) PhysicsWorld::Get().Add(this);
}

void Collider::OnDisable() {
  if (inWorld()) PhysicsWorld::Get().Remove(this);
}

void Collider::OnDestroyRequested() {
  if (inWorld()) PhysicsWorld::Get().Remove(this);
}

}  // namespace eng
