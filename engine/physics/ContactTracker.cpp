/*
 * Turns the touching pairs of two consecutive steps into enter, stay and exit callbacks.
 * PhysicsWorld fills current_ through BeginStep, AddPair and AddContact; EndStep then merges it
 * with the sorted previous_ into events_, and Dispatch delivers each event to both sides. Pairs
 * store slots and generations instead of pointers, so a collider that left the world in between is
 * noticed on delivery.
 */
#include "engine/physics/ContactTracker.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace eng {

namespace {
constexpr size_t kReservePairs = 512;
constexpr size_t kMaxPointsPerPair = 16;
}  // namespace

// Generations take part so that a slot reused by another collider, or by the same one after
// leaving the world, counts as a new pair. Kind does too: a pair that turns from solid to trigger
// exits as one and enters as the other.
bool ContactTracker::Key::operator<(const Key& o) const {
  if (a != o.a) return a < o.a;
  if (b != o.b) return b < o.b;
  if (ga != o.ga) return ga < o.ga;
  if (gb != o.gb) return gb < o.gb;
  return kind < o.kind;
}

ContactTracker::ContactTracker() {
  current_.reserve(kReservePairs);
  previous_.reserve(kReservePairs);
  contacts_.reserve(kReservePairs * 4);
  flipped_.reserve(kMaxPointsPerPair);
  events_.reserve(kReservePairs * 2);
}

void ContactTracker::BeginStep() {
  current_.clear();
  contacts_.clear();
}

void ContactTracker::AddPair(Collider* a, Collider* b, Kind kind, const Vector3& relativeVelocity) {
  // Pairs are keyed lower slot first so that the two steps' lists sort alike.
  swapped_ = a->slot_ > b->slot_;
  if (swapped_) std::swap(a, b);
  Pair p;
  p.key = {a->slot_, b->slot_, a->generation_, b->generation_, kind};
  // The pair's contacts are the run of count entries starting here, which holds because AddContact
  // only appends for the newest pair.
  p.first = static_cast<uint32_t>(contacts_.size());
  p.relativeVelocity = swapped_ ? -relativeVelocity : relativeVelocity;
  current_.push_back(p);
}

// Needs an AddPair since BeginStep: current_.back() must exist, and swapped_ still describes that
// pair.
void ContactTracker::AddContact(const Vector3& point, const Vector3& normal, float separation) {
  Pair& p = current_.back();
  // Further points are dropped, which also keeps flipped_ within its reserved size.
  if (p.count >= kMaxPointsPerPair) return;
  ContactPoint c;
  c.point = point;
  c.normal = swapped_ ? -normal : normal;
  c.separation = separation;
  contacts_.push_back(c);
  ++p.count;
}

void ContactTracker::EndStep() {
  events_.clear();
  std::sort(current_.begin(), current_.end(), [](const Pair& x, const Pair& y) { return x.key < y.key; });
  // One collider pair is one manifold; a duplicate can only come from a shape rebuilt mid-step.
  current_.erase(
      std::unique(current_.begin(), current_.end(), [](const Pair& x, const Pair& y) { return x.key == y.key; }),
      current_.end());
  size_t i = 0, j = 0;
  // Both lists are sorted by key, so one pass finds the differences. With previous P, R and
  // current P, Q, in the order P, Q, R: P is in both and stays, Q is only in current and enters, R
  // is only in previous and exits.
  while (i < current_.size() || j < previous_.size()) {
    if (j == previous_.size() || (i < current_.size() && current_[i].key < previous_[j].key)) {
      events_.push_back({EventType::Enter, current_[i++]});
    } else if (i == current_.size() || previous_[j].key < current_[i].key) {
      Pair gone = previous_[j++];
      // BeginStep has already cleared the contacts this pair's first referred to, so Deliver must
      // not read any.
      gone.count = 0;
      gone.relativeVelocity = Vector3{};
      events_.push_back({EventType::Exit, gone});
    } else {
      // Triggers get no stay event; a lasting trigger pair just advances both indices.
      if (current_[i].key.kind == Kind::Collision) events_.push_back({EventType::Stay, current_[i]});
      ++i;
      ++j;
    }
  }
  // This step's sorted list becomes the next comparison's previous_; the old one is emptied by
  // BeginStep.
  previous_.swap(current_);
}

void ContactTracker::Dispatch(const PhysicsWorld& world) {
  // By index and by copy: a callback that loads a scene clears this list under our feet.
  for (size_t i = 0; i < events_.size(); ++i) {
    Event e = events_[i];
    Deliver(world, e, true);
    if (i < events_.size()) Deliver(world, e, false);
  }
  events_.clear();
}

void ContactTracker::Deliver(const PhysicsWorld& world, const Event& e, bool toA) {
  const Key& k = e.pair.key;
  // Run again before each callback, because an earlier one may have taken either collider out of
  // the world.
  auto live = [&](Collider*& self, Collider*& other) {
    Collider* a = world.Resolve(k.a, k.ga);
    Collider* b = world.Resolve(k.b, k.gb);
    if (!a || !b) return false;  // one side left the world: the pair ends without a callback
    self = toA ? a : b;
    other = toA ? b : a;
    return true;
  };
  Collider* self = nullptr;
  Collider* other = nullptr;
  if (!live(self, other)) return;

  Collision col;
  if (k.kind == Kind::Collision) {
    col.collider = other;
    col.gameObject = other->gameObject();
    col.transform = other->transform();
    col.rigidbody = other->attachedRigidbody();
    col.relativeVelocity = toA ? e.pair.relativeVelocity : -e.pair.relativeVelocity;
    flipped_.clear();
    for (uint32_t n = 0; n < e.pair.count; ++n) {
      ContactPoint c = contacts_[e.pair.first + n];
      // Stored normals point from b toward a, which already suits a as receiver; b needs the
      // opposite.
      if (!toA) c.normal = -c.normal;
      c.thisCollider = self;
      c.otherCollider = other;
      flipped_.push_back(c);
    }
    col.contacts = std::span<const ContactPoint>(flipped_.data(), flipped_.size());
  }

  // The collider's own object hears it, and so does the body it belongs to.
  GameObject* receivers[2] = {self->gameObject(), nullptr};
  // Left null when the body sits on the collider's own object, so its components are not called
  // twice.
  if (Rigidbody* body = self->attachedRigidbody(); body && body->gameObject() != receivers[0])
    receivers[1] = body->gameObject();
  for (GameObject* g : receivers) {
    if (!g) continue;
    const auto& comps = g->components();
    for (size_t n = 0; n < comps.size(); ++n) {
      // A callback may deactivate or destroy either side: nothing more is said about this pair then.
      if (!live(self, other) || !g->activeInHierarchy() || g->destroying()) return;
      Component* c = comps[n].get();
      if (!c->enabled() || !c->awoken() || c->destroying()) continue;
      if (k.kind == Kind::Trigger) {
        if (e.type == EventType::Enter) c->OnTriggerEnter(*other);
        if (e.type == EventType::Exit) c->OnTriggerExit(*other);
      } else if (e.type == EventType::Enter) {
        c->OnCollisionEnter(col);
      } else if (e.type == EventType::Stay) {
        c->OnCollisionStay(col);
      } else {
        c->OnCollisionExit(col);
      }
    }
  }
}

// Forgotten pairs get no exit, and those still touching enter again at the next EndStep. flipped_
// is left alone, since the contacts span of a callback now running points into it.
void ContactTracker::Clear() {
  current_.clear();
  previous_.clear();
  contacts_.clear();
  events_.clear();
}

}  // namespace eng
