#pragma once
// Touching pairs of one step compared with the previous step's, turned into enter/stay/exit
// events and delivered after the step. Everything lives in reused arrays: no allocation once warm.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/Collision.h"

namespace eng {

class Collider;
class PhysicsWorld;

class ContactTracker {
 public:
  enum class Kind : uint8_t { Collision, Trigger };

  ContactTracker();

  // Starts this step's list of touching pairs.
  void BeginStep();
  // A pair touching after the step; relativeVelocity is b's velocity minus a's.
  void AddPair(Collider* a, Collider* b, Kind kind, const Vector3& relativeVelocity);
  // A contact of the pair added last; normal points from b toward a.
  void AddContact(const Vector3& point, const Vector3& normal, float separation);
  // Compares with the previous step and queues the events.
  void EndStep();
  // Calls the behaviours. Pairs whose collider left the world meanwhile are skipped.
  void Dispatch(const PhysicsWorld& world);
  // Forgets every pair (scene change).
  void Clear();

  size_t pairCount() const { return previous_.size(); }

 private:
  struct Key {
    int a = 0, b = 0;
    uint32_t ga = 0, gb = 0;
    Kind kind = Kind::Collision;
    bool operator==(const Key&) const = default;
    bool operator<(const Key& o) const;
  };
  struct Pair {
    Key key;
    uint32_t first = 0, count = 0;
    Vector3 relativeVelocity;  // b's minus a's
  };
  enum class EventType : uint8_t { Enter, Stay, Exit };
  struct Event {
    EventType type;
    Pair pair;
  };

  void Deliver(const PhysicsWorld& world, const Event& e, bool toA);

  std::vector<Pair> current_, previous_;
  std::vector<ContactPoint> contacts_;
  std::vector<ContactPoint> flipped_;
  std::vector<Event> events_;
  bool swapped_ = false;  // the pair added last was stored b-first
};

}  // namespace eng
