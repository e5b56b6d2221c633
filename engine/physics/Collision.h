#pragma once
// What a collision callback receives. Valid only for the duration of the call.
#include <span>

#include "engine/core/Math.h"

namespace eng {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
  Vector3 point;
  // Points from the other collider toward the receiver.
  Vector3 normal;
  // Negative when the shapes overlap.
  float separation = 0.0f;
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

struct Collision {
  Collider* collider = nullptr;  // the other collider
  GameObject* gameObject = nullptr;
  Transform* transform = nullptr;
  Rigidbody* rigidbody = nullptr;  // the other's body, if it has one
  // The other's velocity minus the receiver's, taken before the step that made the contact.
  Vector3 relativeVelocity;
  // Empty on exit.
  std::span<const ContactPoint> contacts;

  int contactCount() const { return static_cast<int>(contacts.size()); }
};

}  // namespace eng
