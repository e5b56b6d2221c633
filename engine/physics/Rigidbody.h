#pragma once
// A body simulated by the physics world. Dynamic bodies are moved by the solver and written back
// to their transform after each fixed step; kinematic bodies follow their transform and
// MovePosition/MoveRotation. Colliders on the object and below it (up to another body) move with it.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class btRigidBody;
class btCompoundShape;

namespace eng {

class Collider;
class PhysicsWorld;

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

enum RigidbodyConstraints : unsigned {
  kFreezeNone = 0,
  kFreezePositionX = 1u << 1,
  kFreezePositionY = 1u << 2,
  kFreezePositionZ = 1u << 3,
  kFreezeRotationX = 1u << 4,
  kFreezeRotationY = 1u << 5,
  kFreezeRotationZ = 1u << 6,
  kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
  kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
  kFreezeAll = kFreezePosition | kFreezeRotation,
};

class Rigidbody final : public Component {
 public:
  Rigidbody();
  ~Rigidbody() override;

  Vector3 velocity() const;
  void SetVelocity(const Vector3& v);
  Vector3 angularVelocity() const;  // radians per second

  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool g);
  bool isKinematic() const { return isKinematic_; }
  void SetIsKinematic(bool k);
  float mass() const { return mass_; }
  void SetMass(float m);

  // Rotation is frozen by default: the solver never tips a body over unless code unfreezes it.
  void SetConstraints(unsigned c);
  bool freezeRotation() const { return (constraints_ & kFreezeRotation) == kFreezeRotation; }
  void SetFreezeRotation(bool f);

  // Requests applied at the next fixed step; the velocity is kept.
  void MovePosition(const Vector3& p);
  void MoveRotation(const Quaternion& q);
  // Accumulated and applied over the next fixed step.
  void AddForce(const Vector3& f, ForceMode mode = ForceMode::Force);

  // The simulated pose (the body's transform between steps).
  Vector3 position() const;
  Quaternion rotation() const;

  // The poses after the last two steps, for drawing between them with Time::fixedInterpolation.
  const Vector3& previousPosition() const { return prevPos_; }
  const Quaternion& previousRotation() const { return prevRot_; }
  const Vector3& currentPosition() const { return curPos_; }
  const Quaternion& currentRotation() const { return curRot_; }

  bool inWorld() const { return inWorld_; }
  // Colliders moving with this body while it is in the world; the solid ones form its shape.
  const std::vector<Collider*>& solidColliders() const { return solids_; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroyRequested() override;

 private:
  friend class PhysicsWorld;
  void ApplyFactors();

  Vector3 velocity_;
  Vector3 angularVelocity_;
  float mass_ = 1.0f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  unsigned constraints_ = kFreezeRotation;

  bool hasMovePos_ = false, hasMoveRot_ = false;
  bool movedThisStep_ = false;  // a kinematic body moved by request is written back too
  Vector3 movePos_;
  Quaternion moveRot_;
  Vector3 force_;         // Force and Acceleration, cleared after the step
  Vector3 velocityKick_;  // Impulse and VelocityChange, applied before the step

  Vector3 prevPos_, curPos_;
  Quaternion prevRot_, curRot_;
  Vector3 stepStartVelocity_;
  // Stopped on a floor ahead of touching it: the next step's contacts report the speed it hit with.
  bool landed_ = false;
  Vector3 impactVelocity_;

  // World bookkeeping, owned by PhysicsWorld.
  bool inWorld_ = false;
  int bodyIndex_ = -1;
  unsigned syncedVersion_ = 0;
  std::unique_ptr<btCompoundShape> compound_;
  std::unique_ptr<btRigidBody> body_;
  std::vector<Collider*> solids_;    // compound children, by child index
  std::vector<Collider*> triggers_;  // trigger colliders that follow the body
};

}  // namespace eng
