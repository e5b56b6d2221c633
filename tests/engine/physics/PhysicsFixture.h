#pragma once
// A clean engine with a physics scene built from real objects, stepped one fixed step per frame.
#include <map>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace phys_test {

using namespace eng;

// Counts every contact callback by the other object's name and keeps the last collision's data.
class Recorder : public Behaviour {
 public:
  std::map<std::string, int> enters, stays, exits, triggerEnters, triggerExits;
  std::vector<std::string> log;              // "enter:x", "exit:x", "tenter:x", "texit:x" in order
  std::vector<std::string>* sink = nullptr;  // a copy of the log that outlives the object
  Vector3 firstNormal, relativeVelocity, firstPoint;
  int contactCount = 0;

  void OnCollisionEnter(const Collision& c) override {
    ++enters[c.gameObject->name()];
    Note("enter:" + c.gameObject->name());
    contactCount = c.contactCount();
    if (contactCount > 0) {
      firstNormal = c.contacts[0].normal;
      firstPoint = c.contacts[0].point;
    }
    relativeVelocity = c.relativeVelocity;
  }
  void OnCollisionStay(const Collision& c) override { ++stays[c.gameObject->name()]; }
  void OnCollisionExit(const Collision& c) override {
    ++exits[c.gameObject->name()];
    Note("exit:" + c.gameObject->name());
  }
  void OnTriggerEnter(Collider& other) override {
    ++triggerEnters[other.gameObject()->name()];
    Note("tenter:" + other.gameObject()->name());
  }
  void OnTriggerExit(Collider& other) override {
    ++triggerExits[other.gameObject()->name()];
    Note("texit:" + other.gameObject()->name());
  }
  void Note(std::string s) {
    if (sink) sink->push_back(s);
    log.push_back(std::move(s));
  }
  int Count(const std::map<std::string, int>& m, const std::string& k) const {
    auto it = m.find(k);
    return it == m.end() ? 0 : it->second;
  }
};

// Sets the body's x velocity every fixed step, as the run controller does.
class Runner : public Behaviour {
 public:
  float speed = 10.0f;
  void FixedUpdate() override {
    auto* rb = GetComponent<Rigidbody>();
    Vector3 v = rb->velocity();
    rb->SetVelocity({speed, v.y, v.z});
  }
};

class PhysicsTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Physics::SetGravity(Physics::kDefaultGravity);
  }

  // Frames of exactly one fixed step each.
  void Step(int frames = 1) { Frames(frames, 0.02); }

  static GameObject* Box(const std::string& name, const Vector3& pos, const Vector3& size, bool trigger = false) {
    GameObject* g = GameObject::Create(name);
    g->transform()->SetPosition(pos);
    auto* b = g->AddComponent<BoxCollider>();
    b->SetSize(size);
    b->SetIsTrigger(trigger);
    return g;
  }
  // A flat ground slab whose top face is y = 0.
  static GameObject* Ground(const std::string& name = "ground", float x = 0.0f, float length = 40.0f) {
    return Box(name, {x, -0.5f, 0}, {length, 1, 10});
  }
  static GameObject* Sphere(const std::string& name, const Vector3& pos, float r, bool trigger = true) {
    GameObject* g = GameObject::Create(name);
    g->transform()->SetPosition(pos);
    auto* s = g->AddComponent<SphereCollider>();
    s->SetRadius(r);
    s->SetIsTrigger(trigger);
    return g;
  }
  // The character: a dynamic capsule of radius 0.4 and height 1.8 standing on y = 0 at `pos`.
  static GameObject* Capsule(const Vector3& pos, const std::string& name = "player") {
    GameObject* g = GameObject::Create(name);
    g->transform()->SetPosition(pos);
    auto* c = g->AddComponent<CapsuleCollider>();
    c->SetRadius(0.4f);
    c->SetHeight(1.8f);
    g->AddComponent<Rigidbody>();
    return g;
  }
};

}  // namespace phys_test
