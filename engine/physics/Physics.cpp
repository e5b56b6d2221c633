/*
 * Static front of PhysicsWorld for gravity and casts. The Raycast overloads end in Ray, which
 * turns a direction and a distance into an end point; the Linecast overloads end in the one taking
 * a hit and a bool, which passes both ends on unchanged. Both paths finish in PhysicsWorld::Cast,
 * and overloads without a hit parameter discard a local one.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsWorld.h"

namespace eng {

namespace {
// Beyond this a cast's far end is no longer a usable float position.
constexpr float kMaxCastDistance = 1.0e5f;

bool Ray(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance, int mask,
         bool hitTriggers) {
  // Cast fills hit only on success, so clearing it first keeps a miss from leaving an earlier
  // result behind.
  hit = RaycastHit{};
  float len = direction.magnitude();
  // Written as negated comparisons so that a NaN length or distance is refused as well.
  if (!(len > 1e-8f) || !(maxDistance > 0.0f)) return false;
  float dist = std::min(maxDistance, kMaxCastDistance);
  // The direction need not be normalised: (0, 0, 2) with distance 10 has len 2, is multiplied by 5
  // and ends 10 units away.
  return PhysicsWorld::Get().Cast(origin, origin + direction * (dist / len), hit, mask, hitTriggers);
}
}  // namespace

Vector3 Physics::gravity() { return PhysicsWorld::Get().gravity(); }
void Physics::SetGravity(const Vector3& g) { PhysicsWorld::Get().SetGravity(g); }
// The forced sync checks every body and collider even when the global change count has not moved;
// Cast syncs without forcing.
void Physics::SyncTransforms() { PhysicsWorld::Get().SyncTransforms(true); }

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
  return Ray(origin, direction, hit, maxDistance, layerMask, triggers == QueryTriggerInteraction::Collide);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, bool hitTriggers) {
  return Ray(origin, direction, hit, maxDistance, layerMask, hitTriggers);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
  RaycastHit hit;
  return Ray(origin, direction, hit, maxDistance, layerMask, triggers == QueryTriggerInteraction::Collide);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      bool hitTriggers) {
  RaycastHit hit;
  return Ray(origin, direction, hit, maxDistance, layerMask, hitTriggers);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit, int layerMask,
                       QueryTriggerInteraction triggers) {
  return Linecast(start, end, hit, layerMask, triggers == QueryTriggerInteraction::Collide);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit, int layerMask, bool hitTriggers) {
  hit = RaycastHit{};
  // Compares squares: 1e-16 is a length of 1e-8, the same limit Ray puts on its direction.
  if ((end - start).sqrMagnitude() < 1e-16f) return false;
  return PhysicsWorld::Get().Cast(start, end, hit, layerMask, hitTriggers);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, int layerMask, QueryTriggerInteraction triggers) {
  RaycastHit hit;
  return Linecast(start, end, hit, layerMask, triggers == QueryTriggerInteraction::Collide);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, int layerMask, bool hitTriggers) {
  RaycastHit hit;
  return Linecast(start, end, hit, layerMask, hitTriggers);
}

}  // namespace eng
