#pragma once
// Base of the collision shapes. A collider is in the physics world while it is enabled on an
// active object; it belongs to the nearest Rigidbody on its object or above it, or else is static
// (moved by its transform). Shape, trigger flag and centre may change at any moment.
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class btCollisionShape;
class btCollisionObject;

namespace eng {

class Rigidbody;
class PhysicsWorld;

class Collider : public Behaviour {
 public:
  Collider();
  ~Collider() override;

  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool t);

  // Offset of the shape in the object's local space.
  const Vector3& center() const { return center_; }
  void SetCenter(const Vector3& c);

  // The body this collider moves with, while it is in the world.
  Rigidbody* attachedRigidbody() const { return body_; }
  bool inWorld() const { return slot_ >= 0; }

  // True when the world-space point lies inside the shape.
  bool ContainsPoint(const Vector3& worldPoint) const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroyRequested() override;

 protected:
  // The shape at the given world scale, centred on its origin.
  virtual std::unique_ptr<btCollisionShape> MakeShape(const Vector3& scale) const = 0;
  // Point in the shape's own frame (centre applied, unscaled units scaled by `scale`).
  virtual bool ContainsLocal(const Vector3& p, const Vector3& scale) const = 0;
  // Shape data changed: rebuild it in the world.
  void ShapeChanged();

 private:
  void Rebuild();

 protected:
 private:
  friend class PhysicsWorld;
  friend class ContactTracker;
  friend class Rigidbody;

  Vector3 center_;
  bool isTrigger_ = false;

  // World bookkeeping, owned by PhysicsWorld.
  int slot_ = -1;
  uint32_t generation_ = 0;
  Rigidbody* body_ = nullptr;
  int childIndex_ = -1;      // in the body's compound shape, for a solid collider of a body
  bool ownObject_ = false;   // object_ is in the Bullet world
  bool shapeDirty_ = false;  // shape_ no longer matches the collider's dimensions
  unsigned syncedVersion_ = 0;
  const Transform* syncedParent_ = nullptr;  // a new parent may mean a new body
  Vector3 syncedScale_ = Vector3::one();
  // Kept while out of the world, so that pooled objects come back without allocating.
  std::unique_ptr<btCollisionShape> shape_;
  std::unique_ptr<btCollisionObject> object_;  // static colliders and triggers of bodies
};

}  // namespace eng
