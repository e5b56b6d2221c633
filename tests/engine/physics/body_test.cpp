/*
 * Checks how rigid bodies and colliders behave by building small scenes with the fixture's
 * helpers, advancing them with Step and comparing poses, velocities and contacts with values
 * worked out by hand. Each stepped frame is one 0.02 s physics step, so 10 steps are 0.2 s. Forces
 * and MovePosition are requests that the next step carries out, so the tests set them, step, and
 * only then read the result. Runner drives a body at constant speed where a test needs steady
 * motion, and Recorder collects the contacts it makes.
 */
#include <cmath>

#include "PhysicsFixture.h"

namespace phys_test {

TEST_F(PhysicsTest, ForceModesChangeVelocityOverOneStep) {
  struct Case {
    ForceMode mode;
    float expectVx;  // mass 2, push 10 along x, one 0.02 s step
  };
  // Force gives 10 / 2 * 0.02 = 0.1 and Acceleration leaves out the mass, 10 * 0.02 = 0.2. Impulse
  // leaves out the time, 10 / 2 = 5, and VelocityChange leaves out both.
  const Case cases[] = {{ForceMode::Force, 0.1f},
                        {ForceMode::Acceleration, 0.2f},
                        {ForceMode::Impulse, 5.0f},
                        {ForceMode::VelocityChange, 10.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    // Every case puts its ball in the same place, so the previous one has to be gone first.
    Engine::Get().Reset();
    GameObject* g = Sphere("ball", {0, 10, 0}, 0.5f, false);
    auto* rb = g->AddComponent<Rigidbody>();
    rb->SetMass(2.0f);
    rb->SetUseGravity(false);
    rb->AddForce({10, 0, 0}, c.mode);
    EXPECT_EQ(rb->velocity().x, 0.0f);  // applied by the next step, not at once
    Step();
    EXPECT_NEAR(rb->velocity().x, c.expectVx, 1e-4f);
    Step();  // a force lasts one step only
    EXPECT_NEAR(rb->velocity().x, c.expectVx, 1e-4f);
    EXPECT_NEAR(g->transform()->position().y, 10.0f, 1e-5f);
  }
}

TEST_F(PhysicsTest, GravityIsPerSceneAndPerBody) {
  Engine::Get().RegisterScene("physics-empty", [] {});
  GameObject* a = Sphere("a", {0, 100, 0}, 0.5f, false);
  auto* ra = a->AddComponent<Rigidbody>();
  GameObject* b = Sphere("b", {5, 100, 0}, 0.5f, false);
  b->AddComponent<Rigidbody>()->SetUseGravity(false);
  Physics::SetGravity({0, -30, 0});
  Step(10);
  // Ten steps are 0.2 s, so the expected speed is -6.
  EXPECT_NEAR(ra->velocity().y, -30.0f * 0.2f, 0.01f);
  EXPECT_NEAR(b->transform()->position().y, 100.0f, 1e-5f);
  b->GetComponent<Rigidbody>()->SetUseGravity(true);
  Step(10);
  // The body had no speed while its gravity was off, so it gains the same -6 over its own ten
  // steps.
  EXPECT_NEAR(b->GetComponent<Rigidbody>()->velocity().y, -30.0f * 0.2f, 0.01f);

  // Gravity belongs to the scene: loading another one brings back the default instead of keeping
  // the -30 set above.
  ASSERT_TRUE(Engine::Get().LoadSceneNow("physics-empty"));
  EXPECT_EQ(Physics::gravity(), Physics::kDefaultGravity);
  GameObject* c = Sphere("c", {0, 100, 0}, 0.5f, false);
  auto* rc = c->AddComponent<Rigidbody>();
  Step(10);
  EXPECT_NEAR(rc->velocity().y, -9.81f * 0.2f, 0.01f);
}

TEST_F(PhysicsTest, MovePositionAppliesAtNextStepAndKeepsVelocity) {
  GameObject* g = Capsule({0, 5, 0});
  auto* rb = g->AddComponent<Rigidbody>();  // a second one is ignored by the world
  (void)rb;
  auto* body = g->GetComponent<Rigidbody>();
  body->SetUseGravity(false);
  body->SetVelocity({10, 0, 0});
  body->MovePosition({0, 5, 1.5f});
  EXPECT_EQ(g->transform()->position().z, 0.0f);
  Step();
  EXPECT_NEAR(g->transform()->position().z, 1.5f, 1e-4f);
  // The velocity is still integrated on top of the requested position: 0 + 10 * 0.02 = 0.2.
  EXPECT_NEAR(g->transform()->position().x, 0.2f, 1e-4f);
  EXPECT_NEAR(body->velocity().x, 10.0f, 1e-4f);
  body->MoveRotation(Quaternion::Euler(0, 90, 0));
  Step();
  EXPECT_NEAR(Quaternion::Angle(g->transform()->rotation(), Quaternion::Euler(0, 90, 0)), 0.0f, 0.1f);
  // The last two steps' poses, for drawing in between.
  EXPECT_NEAR(body->currentPosition().x - body->previousPosition().x, 0.2f, 1e-4f);
  EXPECT_EQ(body->currentPosition(), g->transform()->position());
}

TEST_F(PhysicsTest, KinematicBodyIgnoresGravityAndPushesDynamicOnes) {
  GameObject* pusher = Box("pusher", {0, 1, 0}, {1, 2, 2});
  auto* kin = pusher->AddComponent<Rigidbody>();
  kin->SetIsKinematic(true);
  Ground();
  // The capsule's near side is at 1.2 - 0.4 = 0.8 and the pusher's face at 0.5, so the pusher
  // moves for three steps before it closes the gap.
  GameObject* player = Capsule({1.2f, 0.9f, 0});
  for (int i = 0; i < 25; ++i) {
    kin->MovePosition({0.1f * static_cast<float>(i + 1), 1, 0});
    Step();
  }
  EXPECT_NEAR(pusher->transform()->position().y, 1.0f, 1e-5f);
  EXPECT_NEAR(pusher->transform()->position().x, 2.5f, 1e-4f);
  // The pusher's centre ends at 2.5 and its face at 3.0, so a capsule of radius 0.4 must be at
  // about 3.4. The 0.05 allows for slight overlap.
  EXPECT_GT(player->transform()->position().x, 2.5f + 0.5f + 0.4f - 0.05f);
  // Back to dynamic: it falls onto the ground.
  kin->SetIsKinematic(false);
  Step(60);
  EXPECT_NEAR(pusher->transform()->position().y, 1.0f, 0.05f);
}

// Capsule centre and height as the on-foot and ride controllers set them.
TEST_F(PhysicsTest, ReshapedCapsuleCollidesWithItsNewSize) {
  struct Case {
    float height, radius;
    Vector3 center;
  };
  const Case cases[] = {{2.6f, 0.26f, {0.16f, -1.2f, 0}}, {1.75f, 0.26f, {0.16f, -0.18f, 0}}, {0.4f, 0.5f, {}}};
  Ground();
  GameObject* player = Capsule({0, 3, 0});
  auto* cap = player->GetComponent<CapsuleCollider>();
  Step(60);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.height);
    cap->SetHeight(c.height);
    cap->SetRadius(c.radius);
    cap->SetCenter(c.center);
    // Lifted so that the new shape has to land again. The longest drop, 3.5 for the last case,
    // takes about 0.85 s of the 1.6 s stepped.
    player->transform()->SetPosition({0, 4, 0});
    Step(80);
    // Resting: the bottom of the capsule on y = 0 (a capsule shorter than its width is a sphere).
    float half = std::max(c.height * 0.5f, c.radius);
    // The object's origin is not the capsule's centre: in the first case half is 1.3 and the
    // centre lies 1.2 below the origin, which therefore rests at y = 2.5.
    EXPECT_NEAR(player->transform()->position().y, half - c.center.y, 0.05f);
    RaycastHit hit;
    // The ray goes down through the capsule's own axis, since the centre may be shifted in x; off
    // the axis it would meet the rounded cap below its top.
    ASSERT_TRUE(Physics::Raycast({c.center.x, 10, 0}, Vector3::down(), hit));
    EXPECT_EQ(hit.gameObject(), player);
    EXPECT_NEAR(hit.point.y, 2.0f * half, 0.05f);
  }
}

// Whether the body or the collider is added first, the collider moves with the body.
TEST_F(PhysicsTest, BodyClaimsCollidersWhicheverComesFirst) {
  for (bool bodyFirst : {false, true}) {
    SCOPED_TRACE(bodyFirst);
    Engine::Get().Reset();
    GameObject* g = GameObject::Create("ball");
    g->transform()->SetPosition({0, 10, 0});
    if (bodyFirst) g->AddComponent<Rigidbody>();
    auto* s = g->AddComponent<SphereCollider>();
    if (!bodyFirst) g->AddComponent<Rigidbody>();
    EXPECT_EQ(s->attachedRigidbody(), g->GetComponent<Rigidbody>());
    Step(10);
    EXPECT_LT(g->transform()->position().y, 9.9f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 20, 0}, Vector3::down(), hit));
    EXPECT_EQ(hit.collider, s);
    // The radius is left at its default, and the ray must meet the top of the sphere where the
    // body is now, 0.5 above its centre.
    EXPECT_NEAR(hit.point.y, g->transform()->position().y + 0.5f, 1e-3f);
    // Without its body the collider stays in the world as a static one.
    Destroy(g->GetComponent<Rigidbody>());
    // Read before any further step: the link has to be cleared by Destroy itself.
    EXPECT_EQ(s->attachedRigidbody(), nullptr);
    float y = g->transform()->position().y;
    Step(10);
    EXPECT_EQ(g->transform()->position().y, y);
    EXPECT_TRUE(Physics::Raycast({0, 20, 0}, Vector3::down(), hit));
  }
}

// Runs over ground strips laid end to end, like the track: no bump at the seams, no drift.
class SeamTest : public PhysicsTest, public ::testing::WithParamInterface<float> {};

TEST_P(SeamTest, CapsuleRunsSmoothlyOverGroundStrips) {
  const float speed = GetParam();
  // Four strips of 225 cover x from 0 to 900, with seams at 225, 450 and 675.
  for (int i = 0; i < 4; ++i) Ground("strip" + std::to_string(i), 112.5f + 225.0f * static_cast<float>(i), 225.0f);
  GameObject* player = Capsule({2, 0.9f, 0});
  auto* rec = player->AddComponent<Recorder>();
  player->AddComponent<Runner>()->speed = speed;
  // Landing would otherwise count in the height and speed extremes gathered below.
  Step(20);  // settle
  float minY = 1e9f, maxY = -1e9f, maxAbsVy = 0, maxAbsZ = 0;
  auto* rb = player->GetComponent<Rigidbody>();
  // Enough frames for 850 units, which crosses all three seams and stops short of the end at 900.
  // At speed 10 that is 4250 frames.
  int frames = static_cast<int>(850.0f / speed / 0.02f);
  for (int f = 0; f < frames; ++f) {
    Step();
    Vector3 p = player->transform()->position();
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
    maxAbsVy = std::max(maxAbsVy, std::fabs(rb->velocity().y));
    maxAbsZ = std::max(maxAbsZ, std::fabs(p.z));
  }
  EXPECT_GT(player->transform()->position().x, 800.0f);
  EXPECT_LT(maxY - minY, 0.02f);
  EXPECT_LT(maxAbsVy, 0.5f);
  EXPECT_LT(maxAbsZ, 1e-3f);
  EXPECT_NEAR(rb->velocity().x, speed, 0.5f);
  // Exactly one enter per strip means that contact was never lost and regained while running along
  // it.
  for (int i = 1; i < 4; ++i) EXPECT_EQ(rec->Count(rec->enters, "strip" + std::to_string(i)), 1);
  // rfind with position 0 is a prefix test, so this fails if anything but a strip was touched.
  for (const auto& [name, n] : rec->enters) EXPECT_EQ(name.rfind("strip", 0), 0u) << name;
}

// The capsule advances 0.2, 0.4 and 0.6 per step at these speeds, so it meets the seams at
// different offsets.
INSTANTIATE_TEST_SUITE_P(Speeds, SeamTest, ::testing::Values(10.0f, 20.0f, 30.0f));

TEST_F(PhysicsTest, SameSceneReplaysToTheSameState) {
  auto run = [this] {
    // The engine, Time and the fixture's clock_ all go back to the start, so both runs see the
    // same frame times.
    Engine::Get().Reset();
    Time::Reset();
    clock_ = 0;
    Ground();
    // Every second crate is shifted by 0.6 in z, so the capsule meets it off centre and is pushed
    // sideways. The crates have no Rigidbody and stay put.
    for (int i = 0; i < 5; ++i) Box("crate" + std::to_string(i), {4.0f + 3.0f * i, 0.5f, (i % 2) * 0.6f}, {1, 1, 1});
    GameObject* player = Capsule({0, 2, 0});
    player->GetComponent<Rigidbody>()->SetFreezeRotation(false);
    player->AddComponent<Runner>()->speed = 8.0f;
    auto* rec = player->AddComponent<Recorder>();
    Step(150);
    Vector3 p = player->transform()->position();
    // The tuple holds a copy of the log, which it needs because the next run's Reset comes before
    // the comparison.
    return std::make_tuple(Engine::Get().StateHash(), p.x, p.y, p.z, rec->log);
  };
  auto first = run();
  auto second = run();
  // The comparison is exact, with no tolerance: any difference in state, position or contact order
  // fails.
  EXPECT_EQ(first, second);
  // Two empty logs would also be equal, so this makes sure the run really had contacts.
  EXPECT_FALSE(std::get<4>(first).empty());
}

}  // namespace phys_test
