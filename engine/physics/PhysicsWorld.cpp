#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/BulletHeaders.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace eng {

namespace {

// What a Bullet object's user pointer is.
constexpr int kKindCollider = 1;
constexpr int kKindBody = 2;

// A contact this close below the top face of a flat box is a seam between ground tiles, not a wall.
constexpr float kSeamTolerance = 0.1f;
// Ground boxes tilted more than this (cosine to world up) are left alone.
constexpr float kFlatEnough = 0.9f;
constexpr float kDefaultFriction = 0.6f;
constexpr float kPoseEpsilon = 1e-6f;
// A fall shorter than this in one step is caught by Bullet's own contacts (its threshold is 0.02).
constexpr float kLandingLookahead = 0.02f;

btVector3 Bt(const Vector3& v) { return {v.x, v.y, v.z}; }
btQuaternion Bt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
Vector3 Eng(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
Quaternion Eng(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

// The collider's shape pose in the world: its object's pose with the scaled centre applied.
btTransform ShapePose(const Collider* c) {
  const Transform* t = c->transform();
  Quaternion r = t->rotation();
  Vector3 p = t->position() + r * Vector3::Scale(c->center(), t->lossyScale());
  return btTransform(Bt(r), Bt(p));
}

btTransform ObjectPose(const Transform* t) { return btTransform(Bt(t->rotation()), Bt(t->position())); }

Collider* ColliderOf(const btCollisionObject* o, int childIndex) {
  if (o->getUserIndex() == kKindBody) {
    const auto& solids = static_cast<Rigidbody*>(o->getUserPointer())->solidColliders();
    if (solids.empty()) return nullptr;
    if (childIndex < 0 || childIndex >= static_cast<int>(solids.size())) childIndex = 0;
    return solids[static_cast<size_t>(childIndex)];
  }
  return static_cast<Collider*>(o->getUserPointer());
}

// Which pairs the broadphase keeps: a trigger pair needs a body on one side, a solid pair a
// dynamic body; parts of one body never meet each other.
struct PairFilter : btOverlapFilterCallback {
  struct Info {
    Rigidbody* body;
    bool trigger;
    bool dynamic;
    bool empty;
  };
  static Info InfoOf(const btCollisionObject* o) {
    if (o->getUserIndex() == kKindBody) {
      auto* rb = static_cast<Rigidbody*>(o->getUserPointer());
      return {rb, false, !rb->isKinematic(), rb->solidColliders().empty()};
    }
    auto* c = static_cast<Collider*>(o->getUserPointer());
    return {c->attachedRigidbody(), c->isTrigger(), false, false};
  }
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    Info a = InfoOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
    Info b = InfoOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
    if (a.empty || b.empty) return false;
    if (!a.body && !b.body) return false;
    if (a.body == b.body) return false;
    if (a.trigger || b.trigger) return true;
    return a.dynamic || b.dynamic;
  }
};

// A static solid box lying flat: its up axis (pointing to +y) and the half extent along it.
bool FlatGroundBox(const btCollisionObject* o, const btCollisionShape* shape, btVector3& up, float& half) {
  if (shape->getShapeType() != BOX_SHAPE_PROXYTYPE || !o->isStaticObject() || !o->hasContactResponse()) return false;
  const btMatrix3x3& basis = o->getWorldTransform().getBasis();
  int axis = 0;
  for (int k = 1; k < 3; ++k)
    if (std::fabs(basis.getColumn(k).y()) > std::fabs(basis.getColumn(axis).y())) axis = k;
  up = basis.getColumn(axis);
  if (std::fabs(up.y()) < kFlatEnough) return false;
  if (up.y() < 0) up = -up;
  half = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin()[axis];
  return true;
}

// Ground made of box tiles: where a dynamic body crosses from one tile to the next, Bullet may
// report the next tile's side face; turn such a contact into one with the top face. Contacts on
// the top face get its exact normal too, so solver noise cannot push a runner sideways.
bool SmoothSeams(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int, const btCollisionObjectWrapper* w1,
                 int, int) {
  const btCollisionObjectWrapper* box = nullptr;
  const btCollisionObjectWrapper* mover = nullptr;
  float sign = 1.0f;  // +1 when the box is the manifold's second object (the normal leaves it)
  btVector3 up;
  float half = 0;
  if (FlatGroundBox(w1->getCollisionObject(), w1->getCollisionShape(), up, half)) {
    box = w1;
    mover = w0;
  } else if (FlatGroundBox(w0->getCollisionObject(), w0->getCollisionShape(), up, half)) {
    box = w0;
    mover = w1;
    sign = -1.0f;
  } else {
    return false;
  }
  if (mover->getCollisionObject()->isStaticOrKinematicObject()) return false;
  const btTransform& bt = box->getWorldTransform();
  const btVector3& onBox = sign > 0 ? cp.m_positionWorldOnB : cp.m_positionWorldOnA;
  float belowTop = half - (onBox - bt.getOrigin()).dot(up);
  if (belowTop > kSeamTolerance) return false;
  float moverHeight = (mover->getWorldTransform().getOrigin() - bt.getOrigin()).dot(up) - half;
  if (moverHeight <= 0) return false;
  cp.m_normalWorldOnB = up * sign;
  cp.m_distance1 = (cp.m_positionWorldOnA - cp.m_positionWorldOnB).dot(cp.m_normalWorldOnB);
  return true;
}

// Nearest hit with masks, the trigger choice and the "origin inside" rule.
struct CastCallback : btCollisionWorld::RayResultCallback {
  int mask = 0;
  bool hitTriggers = true;
  Vector3 origin;
  Collider* best = nullptr;
  btVector3 normal{0, 0, 0};

  bool Accept(const Collider* c) const {
    if (!c) return false;
    if (c->isTrigger() && !hitTriggers) return false;
    int layer = c->gameObject()->layer();
    return layer >= 0 && layer < 32 && (static_cast<uint32_t>(mask) >> layer & 1u);
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (o->getUserIndex() == kKindBody) return !static_cast<Rigidbody*>(o->getUserPointer())->solidColliders().empty();
    return Accept(static_cast<const Collider*>(o->getUserPointer()));
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : 0;
    Collider* c = ColliderOf(r.m_collisionObject, child);
    if (!Accept(c) || r.m_hitFraction >= m_closestHitFraction || c->ContainsPoint(origin)) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    best = c;
    normal = normalInWorldSpace ? r.m_hitNormalLocal
                                : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    return r.m_hitFraction;
  }
};

// The first floor below a falling part: solid, not the body itself, facing up enough to stand on.
struct FloorSweep : btCollisionWorld::ClosestConvexResultCallback {
  const btCollisionObject* self;
  explicit FloorSweep(const btCollisionObject* s, const btVector3& from, const btVector3& to)
      : ClosestConvexResultCallback(from, to), self(s) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (o == self || !o->hasContactResponse()) return false;
    if (o->getUserIndex() == kKindBody) return !static_cast<Rigidbody*>(o->getUserPointer())->solidColliders().empty();
    return true;
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                     : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    if (n.y() < kFlatEnough) return m_closestHitFraction;  // a wall or a slope: left to the normal contacts
    return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
  }
};

PhysicsWorld* gInstance = nullptr;

}  // namespace

PhysicsWorld* PhysicsWorld::Instance() { return gInstance; }

PhysicsWorld& PhysicsWorld::Get() {
  if (!gInstance) {
    // Lives for the whole process, like the engine it plugs into (never torn down at exit, so
    // no component outlives the world it points into).
    gInstance = new PhysicsWorld();
    Engine::Get().AddSystem(gInstance);
  }
  return *gInstance;
}

PhysicsWorld::PhysicsWorld() {
  config_ = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
  broadphase_ = std::make_unique<btDbvtBroadphase>();
  solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
  world_ =
      std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
  filter_ = std::make_unique<PairFilter>();
  world_->getPairCache()->setOverlapFilterCallback(filter_.get());
  // Static objects are re-bounded only when we move them.
  world_->setForceUpdateAllAabbs(false);
  world_->setGravity(Bt(gravity_));
  gContactAddedCallback = SmoothSeams;
  // Push out of any overlap by moving the body, never by giving it speed: a velocity push
  // outlives the overlap and a landed runner would drift upward for several steps.
  world_->getSolverInfo().m_splitImpulsePenetrationThreshold = 0.0f;
  // Overlaps still happen (a body placed into another, a fast side hit): undo most of one per step.
  world_->getSolverInfo().m_erp2 = 0.8f;
  slots_.reserve(1024);
  freeSlots_.reserve(1024);
  standalone_.reserve(1024);
  bodies_.reserve(16);
  landings_.reserve(16);
}

PhysicsWorld::~PhysicsWorld() = default;

Collider* PhysicsWorld::Resolve(int slot, uint32_t generation) const {
  if (slot < 0 || slot >= static_cast<int>(slots_.size())) return nullptr;
  const Slot& s = slots_[static_cast<size_t>(slot)];
  return s.generation == generation ? s.collider : nullptr;
}

Rigidbody* PhysicsWorld::FindBody(Collider* c) const {
  for (Transform* t = c->transform(); t; t = t->parent())
    for (auto& comp : t->gameObject()->components())
      if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && rb->inWorld_) return rb;
  return nullptr;
}

// ---- colliders ---------------------------------------------------------------------------------

void PhysicsWorld::Add(Collider* c) {
  if (c->slot_ >= 0) return;
  int slot;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot = static_cast<int>(slots_.size());
    slots_.push_back({});
  }
  slots_[static_cast<size_t>(slot)].collider = c;
  c->slot_ = slot;
  c->generation_ = slots_[static_cast<size_t>(slot)].generation;
  ++colliderCount_;
  Insert(c);
}

void PhysicsWorld::Remove(Collider* c) {
  if (c->slot_ < 0) return;
  Extract(c);
  Slot& s = slots_[static_cast<size_t>(c->slot_)];
  s.collider = nullptr;
  ++s.generation;
  freeSlots_.push_back(c->slot_);
  c->slot_ = -1;
  --colliderCount_;
  ResetSimulationIfEmpty();
}

void PhysicsWorld::Refresh(Collider* c) {
  if (c->slot_ < 0) return;
  Extract(c);
  Insert(c);
}

void PhysicsWorld::Insert(Collider* c) {
  Rigidbody* b = FindBody(c);
  const Transform* t = c->transform();
  Vector3 scale = t->lossyScale();
  if (!c->shape_ || c->shapeDirty_ || !(scale == c->syncedScale_)) {
    c->shape_ = c->MakeShape({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    c->shapeDirty_ = false;
  }
  c->syncedScale_ = scale;
  c->syncedVersion_ = t->version();
  c->syncedParent_ = t->parent();
  c->body_ = b;
  if (b && !c->isTrigger_) {
    world_->removeRigidBody(b->body_.get());
    c->childIndex_ = static_cast<int>(b->solids_.size());
    b->solids_.push_back(c);
    btTransform local = ObjectPose(b->transform()).inverse() * ShapePose(c);
    b->compound_->addChildShape(local, c->shape_.get());
    RebuildMass(b);
    InsertBody(b);
    return;
  }
  if (!c->object_) {
    c->object_ = std::make_unique<btCollisionObject>();
    c->object_->setUserPointer(c);
    c->object_->setUserIndex(kKindCollider);
    c->object_->setFriction(kDefaultFriction);
  }
  btCollisionObject* o = c->object_.get();
  o->setCollisionShape(c->shape_.get());
  int flags = c->isTrigger_ ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
  if (b) {
    // Follows its body: moved every step, so Bullet must treat it as moving.
    o->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    o->forceActivationState(DISABLE_DEACTIVATION);
    b->triggers_.push_back(c);
    PlaceFollower(c);
  } else {
    o->setCollisionFlags(flags | btCollisionObject::CF_STATIC_OBJECT);
    o->forceActivationState(ISLAND_SLEEPING);
    o->setWorldTransform(ShapePose(c));
  }
  world_->addCollisionObject(o, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  // Bullet widens bounds by the contact threshold only on update; without it a body resting
  // exactly on a face drops its contact for a step now and then.
  world_->updateSingleAabb(o);
  c->ownObject_ = true;
  standalone_.push_back(c);
}

void PhysicsWorld::Extract(Collider* c) {
  Rigidbody* b = c->body_;
  if (c->childIndex_ >= 0 && b) {
    // Bullet fills the hole with the last child; mirror that in the body's list.
    world_->removeRigidBody(b->body_.get());
    int i = c->childIndex_;
    b->compound_->removeChildShapeByIndex(i);
    b->solids_[static_cast<size_t>(i)] = b->solids_.back();
    b->solids_[static_cast<size_t>(i)]->childIndex_ = i;
    b->solids_.pop_back();
    RebuildMass(b);
    InsertBody(b);
  } else if (c->ownObject_) {
    world_->removeCollisionObject(c->object_.get());
    c->ownObject_ = false;
    auto it = std::find(standalone_.begin(), standalone_.end(), c);
    if (it != standalone_.end()) {
      *it = standalone_.back();
      standalone_.pop_back();
    }
    if (b) std::erase(b->triggers_, c);
  }
  c->childIndex_ = -1;
  c->body_ = nullptr;
}

void PhysicsWorld::PlaceFollower(Collider* c) {
  // The trigger keeps its pose relative to the body's object and moves with the simulated body.
  Rigidbody* b = c->body_;
  btTransform rel = ObjectPose(b->transform()).inverse() * ShapePose(c);
  c->object_->setWorldTransform(b->body_->getWorldTransform() * rel);
}

void PhysicsWorld::UpdateChildPose(Rigidbody* b, Collider* c) {
  btTransform local = ObjectPose(b->transform()).inverse() * ShapePose(c);
  const btTransform& old = b->compound_->getChildTransform(c->childIndex_);
  if ((old.getOrigin() - local.getOrigin()).length2() < kPoseEpsilon * kPoseEpsilon &&
      (old.getRotation() - local.getRotation()).length2() < kPoseEpsilon)
    return;
  b->compound_->updateChildTransform(c->childIndex_, local, true);
}

// ---- bodies ------------------------------------------------------------------------------------

void PhysicsWorld::Add(Rigidbody* b) {
  if (b->inWorld_) return;
  for (auto& comp : b->gameObject()->components())
    if (auto* other = dynamic_cast<Rigidbody*>(comp.get()); other && other != b && other->inWorld_) {
      Log::Warning("\"" + b->gameObject()->name() +
                   "\" already has a rigidbody; the second one stays out of the world");
      return;
    }
  b->compound_ = std::make_unique<btCompoundShape>(false, 2);
  btRigidBody::btRigidBodyConstructionInfo info(b->isKinematic_ ? 0.0f : b->mass_, nullptr, b->compound_.get());
  info.m_friction = kDefaultFriction;
  b->body_ = std::make_unique<btRigidBody>(info);
  btRigidBody* rb = b->body_.get();
  rb->setUserPointer(b);
  rb->setUserIndex(kKindBody);
  rb->setWorldTransform(ObjectPose(b->transform()));
  b->prevPos_ = b->curPos_ = b->transform()->position();
  b->prevRot_ = b->curRot_ = b->transform()->rotation();
  b->syncedVersion_ = b->transform()->version();
  b->inWorld_ = true;
  b->bodyIndex_ = static_cast<int>(bodies_.size());
  bodies_.push_back(b);
  RebuildMass(b);
  InsertBody(b);
  rb->setLinearVelocity(Bt(b->velocity_));
  rb->setAngularVelocity(Bt(b->angularVelocity_));
  b->ApplyFactors();
  // Colliders already in the world on this object or below now move with it.
  std::vector<Collider*> claim;
  b->gameObject()->GetComponentsInChildren<Collider>(claim);
  for (Collider* c : claim)
    if (c->slot_ >= 0 && c->body_ != b && FindBody(c) == b) Refresh(c);
}

void PhysicsWorld::Remove(Rigidbody* b) {
  if (!b->inWorld_) return;
  b->velocity_ = b->velocity();
  b->angularVelocity_ = b->angularVelocity();
  std::vector<Collider*> parts(b->solids_.begin(), b->solids_.end());
  parts.insert(parts.end(), b->triggers_.begin(), b->triggers_.end());
  for (Collider* c : parts) Extract(c);
  world_->removeRigidBody(b->body_.get());
  b->inWorld_ = false;
  bodies_[static_cast<size_t>(b->bodyIndex_)] = bodies_.back();
  bodies_[static_cast<size_t>(b->bodyIndex_)]->bodyIndex_ = b->bodyIndex_;
  bodies_.pop_back();
  b->bodyIndex_ = -1;
  b->body_.reset();
  b->compound_.reset();
  // What stays active becomes static or joins a body further up.
  for (Collider* c : parts) {
    if (c->isActiveAndEnabled() && !c->destroying())
      Insert(c);
    else
      Remove(c);
  }
  ResetSimulationIfEmpty();
}

void PhysicsWorld::Refresh(Rigidbody* b) {
  if (!b->inWorld_) return;
  btRigidBody* rb = b->body_.get();
  world_->removeRigidBody(rb);
  int flags = rb->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
  rb->setCollisionFlags(flags | (b->isKinematic_ ? btCollisionObject::CF_KINEMATIC_OBJECT : 0));
  RebuildMass(b);
  InsertBody(b);
  if (b->isKinematic_) {
    rb->setLinearVelocity(btVector3(0, 0, 0));
    rb->setAngularVelocity(btVector3(0, 0, 0));
  } else {
    rb->setLinearVelocity(Bt(b->velocity_));
  }
}

void PhysicsWorld::RebuildMass(Rigidbody* b) {
  btRigidBody* rb = b->body_.get();
  if (b->isKinematic_) {
    rb->setMassProps(0.0f, btVector3(0, 0, 0));
  } else {
    btVector3 inertia(1, 1, 1);
    if (b->compound_->getNumChildShapes() > 0) b->compound_->calculateLocalInertia(b->mass_, inertia);
    rb->setMassProps(b->mass_, inertia);
  }
  rb->updateInertiaTensor();
}

void PhysicsWorld::InsertBody(Rigidbody* b) {
  btRigidBody* rb = b->body_.get();
  int flags = rb->getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT |
                                          btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
  if (b->isKinematic_)
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  else
    flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;  // ground seams, see SmoothSeams
  rb->setCollisionFlags(flags);
  rb->setActivationState(DISABLE_DEACTIVATION);
  int bodyFlags = rb->getFlags() & ~BT_DISABLE_WORLD_GRAVITY;
  rb->setFlags(b->useGravity_ ? bodyFlags : bodyFlags | BT_DISABLE_WORLD_GRAVITY);
  world_->addRigidBody(rb, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  rb->setGravity(b->useGravity_ && !b->isKinematic_ ? Bt(gravity_) : btVector3(0, 0, 0));
}

void PhysicsWorld::GravityChanged(Rigidbody* b) {
  if (!b->inWorld_) return;
  btRigidBody* rb = b->body_.get();
  int bodyFlags = rb->getFlags() & ~BT_DISABLE_WORLD_GRAVITY;
  rb->setFlags(b->useGravity_ ? bodyFlags : bodyFlags | BT_DISABLE_WORLD_GRAVITY);
  rb->setGravity(b->useGravity_ && !b->isKinematic_ ? Bt(gravity_) : btVector3(0, 0, 0));
}

void PhysicsWorld::SetGravity(const Vector3& g) {
  gravity_ = g;
  world_->setGravity(Bt(g));  // reaches every body that has not opted out
}

void PhysicsWorld::ResetSimulationIfEmpty() {
  if (colliderCount_ != 0 || !bodies_.empty()) return;
  // A fresh start for the same scene gives the same slots and Bullet state: replays match.
  broadphase_->resetPool(dispatcher_.get());
  solver_->reset();
  freeSlots_.clear();
  for (int i = static_cast<int>(slots_.size()) - 1; i >= 0; --i) freeSlots_.push_back(i);
}

// ---- the step ----------------------------------------------------------------------------------

void PhysicsWorld::SyncTransforms(bool force) {
  unsigned changes = Transform::changeCount();
  if (!force && changes == syncedChangeCount_) return;
  for (size_t i = 0; i < bodies_.size(); ++i) {
    Rigidbody* b = bodies_[i];
    const Transform* t = b->transform();
    btRigidBody* rb = b->body_.get();
    bool moved = t->version() != b->syncedVersion_;
    if (moved) {
      b->syncedVersion_ = t->version();
      rb->setWorldTransform(ObjectPose(t));
      rb->setInterpolationWorldTransform(rb->getWorldTransform());
      if (!b->isKinematic_) {
        // Moved by hand: no smear across the jump when drawn between steps.
        b->prevPos_ = b->curPos_ = t->position();
        b->prevRot_ = b->curRot_ = t->rotation();
      }
    }
    for (size_t k = 0; k < b->solids_.size(); ++k) {
      Collider* c = b->solids_[k];
      const Transform* ct = c->transform();
      if (ct->version() == c->syncedVersion_) continue;
      c->syncedVersion_ = ct->version();
      moved = true;
      if (!(ct->lossyScale() == c->syncedScale_) || ct->parent() != c->syncedParent_) {
        Refresh(c);  // reorders solids_; the rest are checked on the next sync
        break;
      }
      if (ct != t) UpdateChildPose(b, c);
    }
    if (moved && b->inWorld_) world_->updateSingleAabb(rb);
  }
  for (size_t i = 0; i < standalone_.size(); ++i) {
    Collider* c = standalone_[i];
    const Transform* t = c->transform();
    if (t->version() == c->syncedVersion_) continue;
    c->syncedVersion_ = t->version();
    if (!(t->lossyScale() == c->syncedScale_) || t->parent() != c->syncedParent_) {
      Refresh(c);  // back into the list at its end (or into a body), already placed
      --i;
      continue;
    }
    if (c->body_)
      PlaceFollower(c);
    else
      c->object_->setWorldTransform(ShapePose(c));
    world_->updateSingleAabb(c->object_.get());
  }
  syncedChangeCount_ = Transform::changeCount();
}

void PhysicsWorld::FixedStep() {
  if (colliderCount_ == 0 && bodies_.empty() && tracker_.pairCount() == 0) return;
  SyncTransforms();
  for (Rigidbody* b : bodies_) {
    btRigidBody* rb = b->body_.get();
    if (b->hasMovePos_ || b->hasMoveRot_) {
      btTransform tr = rb->getWorldTransform();
      if (b->hasMovePos_) tr.setOrigin(Bt(b->movePos_));
      if (b->hasMoveRot_) tr.setRotation(Bt(b->moveRot_));
      // A kinematic body keeps its last pose as the interpolation pose: Bullet derives its
      // velocity from the two, so it pushes what it meets instead of teleporting into it.
      if (b->isKinematic_)
        b->stepStartVelocity_ = Eng(tr.getOrigin() - rb->getWorldTransform().getOrigin()) / Time::fixedDeltaTime;
      rb->setWorldTransform(tr);
      if (!b->isKinematic_) rb->setInterpolationWorldTransform(tr);
      b->hasMovePos_ = b->hasMoveRot_ = false;
      b->movedThisStep_ = true;
    }
    if (!b->isKinematic_) {
      if (!(b->velocityKick_ == Vector3{})) rb->setLinearVelocity(rb->getLinearVelocity() + Bt(b->velocityKick_));
      if (!(b->force_ == Vector3{})) rb->applyCentralForce(Bt(b->force_));
    }
    b->velocityKick_ = b->force_ = Vector3{};
    if (!b->isKinematic_)
      b->stepStartVelocity_ = b->landed_ ? b->impactVelocity_ : Eng(rb->getLinearVelocity());
    else if (!b->movedThisStep_)
      b->stepStartVelocity_ = Vector3{};
    b->landed_ = false;
    for (Collider* c : b->triggers_) PlaceFollower(c);
    for (Collider* c : b->solids_)
      if (c->transform() != b->transform()) UpdateChildPose(b, c);
  }

  PredictLandings();
  world_->stepSimulation(Time::fixedDeltaTime, 0, Time::fixedDeltaTime);
  // Only for this step's solve: the tracker reports real contacts.
  for (btPersistentManifold* m : landings_) dispatcher_->releaseManifold(m);
  landings_.clear();

  for (Rigidbody* b : bodies_) {
    const btTransform& tr = b->body_->getWorldTransform();
    Vector3 p = Eng(tr.getOrigin());
    Quaternion q = Eng(tr.getRotation());
    if (!b->isKinematic_ || b->movedThisStep_) b->transform()->SetPositionAndRotation(p, q);
    b->movedThisStep_ = false;
    b->syncedVersion_ = b->transform()->version();
    b->prevPos_ = b->curPos_;
    b->prevRot_ = b->curRot_;
    b->curPos_ = p;
    b->curRot_ = q;
    for (Collider* c : b->triggers_) {
      PlaceFollower(c);
      c->syncedVersion_ = c->transform()->version();
    }
    for (Collider* c : b->solids_) c->syncedVersion_ = c->transform()->version();
  }
  // Only our own write-backs moved transforms since the sync, and they are in place.
  syncedChangeCount_ = Transform::changeCount();

  CollectContacts();
  tracker_.EndStep();
  tracker_.Dispatch(*this);
}

// Bullet meets a floor only once a body is within 0.02 of it, so a fast fall sinks into the
// ground for a step and is pushed back out over the next ones. A speculative contact with the
// floor the body would reach this step lets the solver stop it right on the surface instead.
void PhysicsWorld::PredictLandings() {
  const float dt = Time::fixedDeltaTime;
  for (Rigidbody* b : bodies_) {
    if (b->isKinematic_ || b->solids_.empty()) continue;
    btRigidBody* rb = b->body_.get();
    float vy = rb->getLinearVelocity().y() + (rb->getGravity().y() + rb->getTotalForce().y() * rb->getInvMass()) * dt;
    float drop = -vy * rb->getLinearFactor().y() * dt;
    if (drop <= kLandingLookahead) continue;
    for (int i = 0; i < b->compound_->getNumChildShapes(); ++i) {
      const btCollisionShape* shape = b->compound_->getChildShape(i);
      if (!shape->isConvex()) continue;
      btTransform from = rb->getWorldTransform() * b->compound_->getChildTransform(i);
      btTransform to = from;
      to.getOrigin() -= btVector3(0, drop, 0);
      FloorSweep sweep(rb, from.getOrigin(), to.getOrigin());
      world_->convexSweepTest(static_cast<const btConvexShape*>(shape), from, to, sweep, 0.0f);
      if (!sweep.hasHit()) continue;
      const btCollisionObject* floor = sweep.m_hitCollisionObject;
      btVector3 n = sweep.m_hitNormalWorld.normalized();
      btVector3 up;
      float half;
      if (FlatGroundBox(floor, floor->getCollisionShape(), up, half)) n = up;  // as SmoothSeams does
      float gap = std::max(0.0f, drop * sweep.m_closestHitFraction * n.y());
      btVector3 onFloor = sweep.m_hitPointWorld;
      btVector3 onBody = onFloor + n * gap;
      btManifoldPoint p(rb->getWorldTransform().invXform(onBody), floor->getWorldTransform().invXform(onFloor), n, gap);
      p.m_positionWorldOnA = onBody;
      p.m_positionWorldOnB = onFloor;
      p.m_combinedFriction = std::clamp(rb->getFriction() * floor->getFriction(), 0.0f, 10.0f);
      p.m_combinedRestitution = 0.0f;
      btPersistentManifold* m = dispatcher_->getNewManifold(rb, floor);
      m->addManifoldPoint(p, true);
      landings_.push_back(m);
      b->landed_ = true;
      b->impactVelocity_ = b->stepStartVelocity_;
    }
  }
}

void PhysicsWorld::CollectContacts() {
  tracker_.BeginStep();
  int n = dispatcher_->getNumManifolds();
  for (int i = 0; i < n; ++i) {
    btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    int points = m->getNumContacts();
    if (points == 0) continue;
    const btManifoldPoint& first = m->getContactPoint(0);
    Collider* a = ColliderOf(m->getBody0(), first.m_index0);
    Collider* b = ColliderOf(m->getBody1(), first.m_index1);
    if (!a || !b || a == b) continue;
    auto kind = (a->isTrigger_ || b->isTrigger_) ? ContactTracker::Kind::Trigger : ContactTracker::Kind::Collision;
    Vector3 va = a->body_ ? a->body_->stepStartVelocity_ : Vector3{};
    Vector3 vb = b->body_ ? b->body_->stepStartVelocity_ : Vector3{};
    tracker_.AddPair(a, b, kind, vb - va);
    for (int k = 0; k < points; ++k) {
      const btManifoldPoint& p = m->getContactPoint(k);
      tracker_.AddContact(Eng((p.m_positionWorldOnA + p.m_positionWorldOnB) * 0.5f), Eng(p.m_normalWorldOnB),
                          p.getDistance());
    }
  }
}

bool PhysicsWorld::Cast(const Vector3& from, const Vector3& to, RaycastHit& hit, int mask, bool hitTriggers) {
  SyncTransforms();
  CastCallback cb;
  cb.mask = mask;
  cb.hitTriggers = hitTriggers;
  cb.origin = from;
  world_->rayTest(Bt(from), Bt(to), cb);
  if (!cb.best) return false;
  float f = cb.m_closestHitFraction;
  hit.collider = cb.best;
  hit.point = Vector3::LerpUnclamped(from, to, f);
  hit.normal = cb.normal.length2() > 1e-12f ? Eng(cb.normal.normalized()) : (from - to).normalized();
  hit.distance = (to - from).magnitude() * f;
  return true;
}

void PhysicsWorld::SceneUnloading() { tracker_.Clear(); }

void PhysicsWorld::SceneLoaded() {
  tracker_.Clear();
  SetGravity(Physics::kDefaultGravity);
}

}  // namespace eng
