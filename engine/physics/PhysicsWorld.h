#pragma once
// The one Bullet world behind the physics components: membership, transform sync, the fixed
// step, contact pairs and their callbacks. Game code uses Rigidbody, the colliders and Physics.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/Physics.h"

class btCollisionObject;
class btPersistentManifold;
class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btDbvtBroadphase;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;
struct btOverlapFilterCallback;

namespace eng {

class Collider;
class Rigidbody;

class PhysicsWorld final : public EngineSystem {
 public:
  // Created and added to the engine the first time a collider or body enters the world.
  static PhysicsWorld& Get();
  // Null until then.
  static PhysicsWorld* Instance();

  int Order() const override { return -100; }
  void FixedStep() override;
  void SceneUnloading() override;
  void SceneLoaded() override;

  void Add(Collider* c);
  void Remove(Collider* c);
  // Rebuild after a change of shape, trigger flag or centre.
  void Refresh(Collider* c);
  void Add(Rigidbody* b);
  void Remove(Rigidbody* b);
  // Rebuild after a change of kind (kinematic) or mass.
  void Refresh(Rigidbody* b);
  void GravityChanged(Rigidbody* b);

  Vector3 gravity() const { return gravity_; }
  void SetGravity(const Vector3& g);

  bool Cast(const Vector3& from, const Vector3& to, RaycastHit& hit, int mask, bool hitTriggers);
  void SyncTransforms(bool force = false);

  // The collider in a slot, if that slot still holds the same generation.
  Collider* Resolve(int slot, uint32_t generation) const;

  ~PhysicsWorld() override;

 private:
  PhysicsWorld();
  struct Slot {
    Collider* collider = nullptr;
    uint32_t generation = 1;
  };

  Rigidbody* FindBody(Collider* c) const;
  void Insert(Collider* c);   // into Bullet, as solid part of a body or as its own object
  void Extract(Collider* c);  // out of Bullet, keeping its slot
  void InsertBody(Rigidbody* b);
  void RebuildMass(Rigidbody* b);
  void PlaceFollower(Collider* c);
  void UpdateChildPose(Rigidbody* b, Collider* c);
  void PredictLandings();
  void CollectContacts();
  void ResetSimulationIfEmpty();

  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btDbvtBroadphase> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  std::unique_ptr<btOverlapFilterCallback> filter_;

  std::vector<Slot> slots_;
  std::vector<int> freeSlots_;
  std::vector<Collider*> standalone_;  // own Bullet objects: static colliders and body triggers
  std::vector<Rigidbody*> bodies_;
  std::vector<btPersistentManifold*> landings_;  // this step's speculative floor contacts
  size_t colliderCount_ = 0;
  Vector3 gravity_ = Physics::kDefaultGravity;
  unsigned syncedChangeCount_ = 0;
  ContactTracker tracker_;
};

}  // namespace eng
