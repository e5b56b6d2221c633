/*
 * Keeps a body's settings and passes them to its Bullet object while it is in the physics world.
 * Setters store the value first, so a body outside the world keeps it, and reach for Bullet or
 * PhysicsWorld only when inWorld_ is set. Forces and move requests are just recorded here for the
 * next fixed step.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletHeaders.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

namespace {
constexpr float kMinMass = 1e-4f;
btVector3 Bt(const Vector3& v) { return {v.x, v.y, v.z}; }
Vector3 Eng(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
}  // namespace

// Defined here because the header only forward-declares the Bullet types, which unique_ptr needs
// complete to delete.
Rigidbody::Rigidbody() = default;
Rigidbody::~Rigidbody() = default;

Vector3 Rigidbody::velocity() const { return inWorld_ ? Eng(body_->getLinearVelocity()) : velocity_; }

void Rigidbody::SetVelocity(const Vector3& v) {
  velocity_ = v;
  if (inWorld_ && !isKinematic_) body_->setLinearVelocity(Bt(v));
}

Vector3 Rigidbody::angularVelocity() const { return inWorld_ ? Eng(body_->getAngularVelocity()) : angularVelocity_; }

void Rigidbody::SetUseGravity(bool g) {
  if (g == useGravity_) return;
  useGravity_ = g;
  if (inWorld_) PhysicsWorld::Get().GravityChanged(this);
}

void Rigidbody::SetIsKinematic(bool k) {
  if (k == isKinematic_) return;
  // Saves the live velocity before the flag changes and the body is rebuilt, so velocity_ is not
  // left at the last SetVelocity value.
  if (inWorld_) velocity_ = velocity();
  isKinematic_ = k;
  if (inWorld_) PhysicsWorld::Get().Refresh(this);
}

void Rigidbody::SetMass(float m) {
  // Negated so that NaN also ends up at the minimum; AddForce divides by the mass.
  if (!(m >= kMinMass)) {
    Log::Warning("a rigidbody's mass must be positive; using " + std::to_string(kMinMass));
    m = kMinMass;
  }
  if (m == mass_) return;
  mass_ = m;
  if (inWorld_) PhysicsWorld::Get().Refresh(this);
}

void Rigidbody::SetConstraints(unsigned c) {
  constraints_ = c & kFreezeAll;
  if (inWorld_) ApplyFactors();
}

void Rigidbody::SetFreezeRotation(bool f) {
  SetConstraints(f ? (constraints_ | kFreezeRotation) : (constraints_ & ~kFreezeRotation));
}

void Rigidbody::ApplyFactors() {
  auto free = [&](unsigned bit) { return (constraints_ & bit) ? 0.0f : 1.0f; };
  body_->setLinearFactor(btVector3(free(kFreezePositionX), free(kFreezePositionY), free(kFreezePositionZ)));
  body_->setAngularFactor(btVector3(free(kFreezeRotationX), free(kFreezeRotationY), free(kFreezeRotationZ)));
  // A zero factor blocks new spin but leaves existing spin, so that is cleared once all three axes
  // are frozen.
  if (freezeRotation()) body_->setAngularVelocity(btVector3(0, 0, 0));
}

// A second call before the step replaces the target, while AddForce adds up.
void Rigidbody::MovePosition(const Vector3& p) {
  movePos_ = p;
  hasMovePos_ = true;
}

void Rigidbody::MoveRotation(const Quaternion& q) {
  moveRot_ = q.Normalized();
  hasMoveRot_ = true;
}

// Mass is applied at the call: with mass 2, an Acceleration of 3 adds force 6 and an Impulse of 6
// adds velocity 3.
void Rigidbody::AddForce(const Vector3& f, ForceMode mode) {
  switch (mode) {
    case ForceMode::Force:
      force_ += f;
      break;
    case ForceMode::Acceleration:
      force_ += f * mass_;
      break;
    case ForceMode::Impulse:
      velocityKick_ += f / mass_;
      break;
    case ForceMode::VelocityChange:
      velocityKick_ += f;
      break;
  }
}

Vector3 Rigidbody::position() const {
  return inWorld_ ? Eng(body_->getWorldTransform().getOrigin()) : transform()->position();
}

Quaternion Rigidbody::rotation() const {
  if (!inWorld_) return transform()->rotation();
  btQuaternion q = body_->getWorldTransform().getRotation();
  return {q.x(), q.y(), q.z(), q.w()};
}

void Rigidbody::OnEnable() {
  if (!destroying()) PhysicsWorld::Get().Add(this);
}

void Rigidbody::OnDisable() {
  if (inWorld_) PhysicsWorld::Get().Remove(this);
}

void Rigidbody::OnDestroyRequested() {
  if (inWorld_) PhysicsWorld::Get().Remove(this);
}

}  // namespace eng
