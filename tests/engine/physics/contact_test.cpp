#include "PhysicsFixture.h"

namespace phys_test {

TEST_F(PhysicsTest, DroppedCapsuleLandsOnBoxWithUpwardNormal) {
  GameObject* ground = Ground();
  auto* groundRec = ground->AddComponent<Recorder>();
  GameObject* player = Capsule({0, 3, 0});
  auto* rec = player->AddComponent<Recorder>();
  Step(100);

  EXPECT_EQ(rec->Count(rec->enters, "ground"), 1);
  EXPECT_EQ(rec->Count(rec->exits, "ground"), 0);
  EXPECT_GT(rec->Count(rec->stays, "ground"), 50);
  EXPECT_GT(rec->contactCount, 0);
  EXPECT_NEAR(rec->firstNormal.x, 0.0f, 0.05f);
  EXPECT_GT(rec->firstNormal.y, 0.99f);
  EXPECT_NEAR(rec->firstPoint.y, 0.0f, 0.1f);
  // Falling onto still ground: the ground moves up relative to the capsule.
  EXPECT_GT(rec->relativeVelocity.y, 3.0f);
  // The other side hears the same pair, with the normal turned toward it.
  EXPECT_EQ(groundRec->Count(groundRec->enters, "player"), 1);
  EXPECT_LT(groundRec->firstNormal.y, -0.99f);
  EXPECT_LT(groundRec->relativeVelocity.y, -3.0f);
  EXPECT_NEAR(player->transform()->position().y, 0.9f, 0.05f);
  EXPECT_NEAR(player->transform()->position().x, 0.0f, 1e-3f);
}

TEST_F(PhysicsTest, CapsuleDrivenIntoBoxSideIsStoppedWithBackwardNormal) {
  Ground();
  Box("wall", {6, 1, 0}, {1, 2, 4});  // near face at x = 5.5
  GameObject* player = Capsule({0, 0.9f, 0});
  auto* rec = player->AddComponent<Recorder>();
  player->AddComponent<Runner>()->speed = 10.0f;
  Step(80);

  ASSERT_EQ(rec->Count(rec->enters, "wall"), 1);
  EXPECT_LT(rec->firstNormal.x, -0.9f);
  EXPECT_NEAR(rec->firstNormal.z, 0.0f, 0.05f);
  EXPECT_LT(player->transform()->position().x, 5.5f - 0.4f + 0.05f);
  EXPECT_GT(player->transform()->position().x, 5.0f);
  EXPECT_NEAR(player->transform()->position().z, 0.0f, 1e-3f);
  // Rotation is locked: the hit does not tip the character.
  EXPECT_NEAR(Quaternion::Angle(player->transform()->rotation(), Quaternion::identity()), 0.0f, 0.01f);
}

TEST_F(PhysicsTest, TriggerSpherePassedByCapsuleEntersOnceAndExitsOnce) {
  Ground("ground", 10);
  GameObject* coin = Sphere("coin", {6, 1, 0}, 0.5f);
  auto* coinRec = coin->AddComponent<Recorder>();
  GameObject* player = Capsule({0, 0.9f, 0});
  auto* rec = player->AddComponent<Recorder>();
  player->AddComponent<Runner>()->speed = 12.0f;
  Step(100);  // well past the coin

  ASSERT_GT(player->transform()->position().x, 12.0f);
  EXPECT_EQ(rec->Count(rec->triggerEnters, "coin"), 1);
  EXPECT_EQ(rec->Count(rec->triggerExits, "coin"), 1);
  EXPECT_EQ(coinRec->Count(coinRec->triggerEnters, "player"), 1);
  EXPECT_EQ(coinRec->Count(coinRec->triggerExits, "player"), 1);
  EXPECT_EQ(coinRec->log, (std::vector<std::string>{"tenter:player", "texit:player"}));
  // A trigger never reports a collision, and never blocks.
  EXPECT_EQ(rec->Count(rec->enters, "coin"), 0);
}

// The destroyer behind the character is a kinematic trigger box moved every frame; the pickups
// it meets are static triggers. Both ways of moving it must report every pickup once.
class SweepTest : public PhysicsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SweepTest, KinematicTriggerBoxReportsEachStaticTrigger) {
  const bool useMovePosition = GetParam();
  std::vector<Recorder*> pickups;
  for (int i = 0; i < 20; ++i) {
    GameObject* p = Sphere("pickup" + std::to_string(i), {2.0f + 2.0f * static_cast<float>(i), 1, 0}, 0.3f);
    pickups.push_back(p->AddComponent<Recorder>());
  }
  GameObject* sweeper = Box("destroyer", {-2, 1, 0}, {1, 4, 6}, true);
  auto* rb = sweeper->AddComponent<Rigidbody>();
  rb->SetIsKinematic(true);
  auto* rec = sweeper->AddComponent<Recorder>();
  for (int f = 0; f < 150; ++f) {
    Vector3 p{-2.0f + 0.35f * static_cast<float>(f + 1), 1, 0};
    if (useMovePosition)
      rb->MovePosition(p);
    else
      sweeper->transform()->SetPosition(p);
    Step();
  }
  ASSERT_GT(sweeper->transform()->position().x, 45.0f);
  EXPECT_EQ(rec->triggerEnters.size(), 20u);
  EXPECT_EQ(rec->triggerExits.size(), 20u);
  for (size_t i = 0; i < pickups.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(pickups[i]->Count(pickups[i]->triggerEnters, "destroyer"), 1);
    EXPECT_EQ(pickups[i]->Count(pickups[i]->triggerExits, "destroyer"), 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Moves, SweepTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "MovePosition" : "Transform"; });

TEST_F(PhysicsTest, StaticTriggersWithoutABodyDoNotReportEachOther) {
  GameObject* a = Sphere("a", {0, 0, 0}, 1.0f);
  auto* ra = a->AddComponent<Recorder>();
  Box("block", {0.5f, 0, 0}, {1, 1, 1}, true);
  Box("solid", {-0.5f, 0, 0}, {1, 1, 1});
  Step(5);
  EXPECT_TRUE(ra->log.empty());
}

// The player status turns the obstacle into a trigger from inside its collision callback.
class MakeTriggerOnHit : public Behaviour {
 public:
  void OnCollisionEnter(const Collision& c) override {
    if (c.gameObject->name() == "wall") c.collider->SetIsTrigger(true);
  }
};

TEST_F(PhysicsTest, ColliderSwitchedToTriggerStopsBlockingAtOnce) {
  Ground();
  GameObject* wall = Box("wall", {6, 1, 0}, {1, 2, 4});
  GameObject* player = Capsule({0, 0.9f, 0});
  auto* rec = player->AddComponent<Recorder>();
  player->AddComponent<MakeTriggerOnHit>();
  player->AddComponent<Runner>()->speed = 10.0f;
  Step(100);

  EXPECT_TRUE(wall->GetComponent<BoxCollider>()->isTrigger());
  EXPECT_GT(player->transform()->position().x, 12.0f);  // ran through
  EXPECT_EQ(rec->Count(rec->enters, "wall"), 1);
  EXPECT_EQ(rec->Count(rec->exits, "wall"), 1);  // the solid contact ends when it becomes a trigger
  EXPECT_EQ(rec->Count(rec->triggerEnters, "wall"), 1);
  EXPECT_EQ(rec->Count(rec->triggerExits, "wall"), 1);
}

class DeactivateOnTouch : public Behaviour {
 public:
  bool destroy = false;
  void OnTriggerEnter(Collider&) override {
    if (destroy)
      Destroy(gameObject());
    else
      gameObject()->SetActive(false);
  }
  void OnCollisionEnter(const Collision&) override { OnTriggerEnter(*GetComponent<Collider>()); }
};

class LeaveDuringContact : public PhysicsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(LeaveDuringContact, ObjectGetsNoFurtherCallbacks) {
  const bool destroy = GetParam();
  Ground();
  // The leaving object's own behaviour runs first; the recorder after it must hear nothing.
  GameObject* coin = Sphere("coin", {3, 1, 0}, 0.5f);
  coin->AddComponent<DeactivateOnTouch>()->destroy = destroy;
  std::vector<std::string> coinHeard, crateHeard;  // the objects may be gone when we look
  coin->AddComponent<Recorder>()->sink = &coinHeard;
  GameObject* crate = Box("crate", {8, 0.5f, 0}, {1, 1, 1});
  crate->AddComponent<DeactivateOnTouch>()->destroy = destroy;
  crate->AddComponent<Recorder>()->sink = &crateHeard;
  GameObject* player = Capsule({0, 0.9f, 0});
  auto* rec = player->AddComponent<Recorder>();
  player->AddComponent<Runner>()->speed = 10.0f;
  Step(100);

  EXPECT_TRUE(coinHeard.empty());
  EXPECT_TRUE(crateHeard.empty());
  EXPECT_EQ(GameObject::Find("coin"), nullptr);  // gone or inactive either way
  // The character's side of each pair is dropped too: no enter after the other left, no exit.
  EXPECT_EQ(rec->Count(rec->triggerEnters, "coin"), 0);
  EXPECT_EQ(rec->Count(rec->triggerExits, "coin"), 0);
  EXPECT_EQ(rec->Count(rec->enters, "crate"), 0);
  EXPECT_EQ(rec->Count(rec->exits, "crate"), 0);
  EXPECT_GT(player->transform()->position().x, 15.0f);  // nothing left in the way
}

INSTANTIATE_TEST_SUITE_P(Ways, LeaveDuringContact, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Destroyed" : "Deactivated"; });

TEST_F(PhysicsTest, DeactivatedBodyLeavesWorldAndReturnsAtItsNewPose) {
  GameObject* ground = Ground();
  auto* groundRec = ground->AddComponent<Recorder>();
  GameObject* player = Capsule({0, 0.9f, 0});
  Step(10);
  ASSERT_EQ(groundRec->Count(groundRec->enters, "player"), 1);

  player->SetActive(false);
  Step(5);
  EXPECT_EQ(groundRec->Count(groundRec->exits, "player"), 0);
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast({0, 5, 0}, Vector3::down(), hit, 4.5f));

  // Pooled objects are moved while inactive and come back where they were put.
  player->transform()->SetPosition({5, 0.9f, 0});
  player->SetActive(true);
  ASSERT_TRUE(Physics::Raycast({5, 5, 0}, Vector3::down(), hit, 4.5f));
  EXPECT_EQ(hit.gameObject(), player);
  Step(5);
  EXPECT_EQ(groundRec->Count(groundRec->enters, "player"), 2);
  EXPECT_NEAR(player->transform()->position().x, 5.0f, 1e-3f);
}

TEST_F(PhysicsTest, ChildTriggerFollowsItsBodyAndReportsToBothObjects) {
  Ground("ground", 10);
  GameObject* player = Capsule({0, 0.9f, 0});
  auto* bodyRec = player->AddComponent<Recorder>();
  player->AddComponent<Runner>()->speed = 10.0f;
  GameObject* magnet = Sphere("magnet", {}, 2.0f);
  magnet->transform()->SetParent(player->transform(), false);
  auto* magnetRec = magnet->AddComponent<Recorder>();
  // Off the character's lane: only the surrounding sphere reaches it.
  GameObject* coin = Sphere("coin", {10, 1, 1.5f}, 0.3f);
  auto* coinRec = coin->AddComponent<Recorder>();

  Step(30);  // x ≈ 6: the sphere's front (x + 2) has not reached the coin yet
  EXPECT_EQ(coinRec->Count(coinRec->triggerEnters, "magnet"), 0);
  EXPECT_EQ(magnet->GetComponent<SphereCollider>()->attachedRigidbody(), player->GetComponent<Rigidbody>());
  Step(40);
  EXPECT_EQ(coinRec->Count(coinRec->triggerEnters, "magnet"), 1);
  EXPECT_EQ(magnetRec->Count(magnetRec->triggerEnters, "coin"), 1);
  EXPECT_EQ(bodyRec->Count(bodyRec->triggerEnters, "coin"), 1);
  // Never reported against its own body.
  EXPECT_EQ(magnetRec->Count(magnetRec->triggerEnters, "player"), 0);
  Step(40);
  EXPECT_EQ(coinRec->Count(coinRec->triggerExits, "magnet"), 1);
  EXPECT_EQ(bodyRec->Count(bodyRec->triggerExits, "coin"), 1);
}

TEST_F(PhysicsTest, SolidColliderOnChildMovesWithBodyAndReportsToBoth) {
  Ground();
  GameObject* body = GameObject::Create("rider");
  body->transform()->SetPosition({0, 3, 0});
  body->AddComponent<Rigidbody>();
  auto* bodyRec = body->AddComponent<Recorder>();
  GameObject* foot = Box("foot", {}, {1, 1, 1});
  foot->transform()->SetParent(body->transform(), false);
  foot->transform()->SetLocalPosition({0, -1, 0});
  auto* footRec = foot->AddComponent<Recorder>();
  Step(100);
  // The body rests on its child box: origin 1 above the box's centre, the box on y = 0.
  EXPECT_NEAR(body->transform()->position().y, 1.5f, 0.05f);
  EXPECT_EQ(bodyRec->Count(bodyRec->enters, "ground"), 1);
  EXPECT_EQ(footRec->Count(footRec->enters, "ground"), 1);
  EXPECT_GT(bodyRec->firstNormal.y, 0.99f);
}

}  // namespace phys_test
