/*
 * Checks ray and line queries against a row of shapes laid along +x, then the table that turns
 * layer names into mask bits. The fixture rebuilds the row before each query test, and the
 * expected distances follow from its positions and sizes, so moving a shape there changes the
 * numbers in several tests. None of these tests steps the simulation, so a query has to see
 * colliders as they stand when it is called. The layer test needs no scene, but it edits names
 * held in static state and has to put them back.
 */
#include "PhysicsFixture.h"

namespace phys_test {

class QueryTest : public PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    // Along +x from the origin: a trigger at 2, a box on layer 8 at 4, a box on Default at 7.
    Sphere("trigger", {2, 0, 0}, 0.5f);
    Box("near", {4, 0, 0}, {1, 1, 1})->SetLayer(8);
    Box("far", {7, 0, 0}, {1, 1, 1});
    // Stands behind "far", so a ray from the origin reaches it first only when the mask leaves out
    // the layers in front.
    Box("ignored", {10, 0, 0}, {1, 1, 1})->SetLayer(Physics::kIgnoreRaycastLayer);
  }
};

TEST_F(QueryTest, RaycastReturnsNearestHitHonouringMaskAndTriggerChoice) {
  struct Case {
    const char* what;
    int mask;
    bool hitTriggers;
    float maxDistance;
    const char* expect;  // nullptr: no hit
    float distance;
  };
  // Distances run to the near face: the sphere at 2 with radius 0.5 gives 1.5, the unit box at 4
  // gives 3.5. The "too short" ray of 3.0 therefore ends half a unit before "near".
  const Case cases[] = {
      {"triggers count", Physics::DefaultRaycastLayers, true, 100, "trigger", 1.5f},
      {"triggers skipped", Physics::DefaultRaycastLayers, false, 100, "near", 3.5f},
      {"near layer masked out", ~(1 << 8), false, 100, "far", 6.5f},
      {"only layer 8", 1 << 8, true, 100, "near", 3.5f},
      {"too short", Physics::DefaultRaycastLayers, false, 3.0f, nullptr, 0},
      {"ignore-raycast layer by default", 1 << 0, false, 100, "far", 6.5f},
      {"ignore-raycast layer when asked", 1 << Physics::kIgnoreRaycastLayer, false, 100, "ignored", 9.5f},
      {"empty mask", 0, true, 100, nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RaycastHit hit;
    bool got = Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, c.maxDistance, c.mask, c.hitTriggers);
    // Fatal on purpose: after a wrong miss, the checks below would read a hit object that is not
    // there.
    ASSERT_EQ(got, c.expect != nullptr);
    if (!c.expect) {
      EXPECT_EQ(hit.collider, nullptr);
      continue;
    }
    EXPECT_EQ(hit.gameObject()->name(), c.expect);
    EXPECT_NEAR(hit.distance, c.distance, 0.01f);
    // The ray starts at x = 0 and runs along +x, so the hit point's x equals the distance.
    EXPECT_NEAR(hit.point.x, c.distance, 0.01f);
    EXPECT_LT(hit.normal.x, -0.99f);
  }
}

TEST_F(QueryTest, LinecastStopsAtItsEndAndUsesTheSameRules) {
  RaycastHit hit;
  // The face of "near" is at 3.5, so an end at 3.4 falls just short and one at 3.6 just crosses
  // it.
  EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {3.4f, 0, 0}, hit, Physics::DefaultRaycastLayers, false));
  ASSERT_TRUE(Physics::Linecast({0, 0, 0}, {3.6f, 0, 0}, hit, Physics::DefaultRaycastLayers, false));
  EXPECT_EQ(hit.gameObject()->name(), "near");
  // Backwards along the same line: the far box's right face comes first.
  ASSERT_TRUE(Physics::Linecast({9, 0, 0}, {0, 0, 0}, hit, 1 << 0, QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.gameObject()->name(), "far");
  // From x = 9 back to the right face at 7 + 0.5 = 7.5. The start also lies short of "ignored",
  // whose left face is at 9.5.
  EXPECT_NEAR(hit.distance, 1.5f, 0.01f);
  EXPECT_GT(hit.normal.x, 0.99f);
  // Straight down onto the top face.
  ASSERT_TRUE(Physics::Linecast({7, 5, 0}, {7, -5, 0}, hit));
  EXPECT_NEAR(hit.point.y, 0.5f, 0.01f);
  EXPECT_GT(hit.normal.y, 0.99f);
}

TEST_F(QueryTest, CastsFromInsideAColliderSkipIt) {
  RaycastHit hit;
  // Starts inside "near": the first hit is the next box.
  ASSERT_TRUE(Physics::Raycast({4, 0, 0}, {1, 0, 0}, hit, 100, Physics::DefaultRaycastLayers, false));
  EXPECT_EQ(hit.gameObject()->name(), "far");
  // A ground check from inside the character's own capsule sees the ground, not the character.
  Ground("ground", 20);
  GameObject* player = Capsule({20, 0.9f, 0});
  ASSERT_TRUE(Physics::Raycast(player->transform()->position(), Vector3::down(), hit, 1.5f));
  EXPECT_EQ(hit.gameObject()->name(), "ground");
  EXPECT_NEAR(hit.distance, 0.9f, 0.01f);
}

TEST_F(QueryTest, BadArgumentsReturnNoHit) {
  RaycastHit hit;
  hit.distance = 42;
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vector3::zero(), hit));
  EXPECT_EQ(hit.collider, nullptr);
  // With a usable length this ray would meet the trigger at 1.5, so the miss comes from the
  // negative distance alone.
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, -1.0f));
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 0.0f));
  EXPECT_FALSE(Physics::Linecast({4, 3, 0}, {4, 3, 0}));
  // An unbounded ray still finds things.
  EXPECT_TRUE(Physics::Raycast({-1000, 0, 0}, {1, 0, 0}));
}

TEST_F(QueryTest, MovedStaticColliderIsHitAtItsNewPlaceBeforeAnyStep) {
  GameObject* far = GameObject::Find("far");
  far->transform()->SetPosition({7, 0, 5});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({7, 5, 5}, Vector3::down(), hit, 10));
  EXPECT_EQ(hit.gameObject(), far);
  // Nothing else in the row stands at x = 7, so a hit here would mean the collider was still found
  // at its old place.
  EXPECT_FALSE(Physics::Raycast({7, 5, 0}, Vector3::down(), hit, 10));
  // Resized by scale: the top face rises.
  far->transform()->SetLocalScale({1, 4, 1});
  ASSERT_TRUE(Physics::Raycast({7, 5, 5}, Vector3::down(), hit, 10));
  // Height 1 scaled by 4 and centred on y = 0 reaches up to 2.
  EXPECT_NEAR(hit.point.y, 2.0f, 0.01f);
  // A disabled collider is gone at once.
  far->GetComponent<BoxCollider>()->SetEnabled(false);
  EXPECT_FALSE(Physics::Raycast({7, 5, 5}, Vector3::down(), hit, 10));
}

TEST(LayerMaskTest, NamesAndMasks) {
  // Names outlive a single test, so they are reset here and again at the end.
  LayerMask::ResetNames();
  EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
  EXPECT_EQ(LayerMask::NameToLayer("TransparentFX"), 1);
  EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
  EXPECT_EQ(LayerMask::NameToLayer("Water"), 4);
  EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
  EXPECT_EQ(LayerMask::NameToLayer("Moedas"), -1);
  EXPECT_EQ(LayerMask::NameToLayer(""), -1);
  EXPECT_EQ(LayerMask::LayerToName(3), "");
  EXPECT_EQ(LayerMask::LayerToName(32), "");
  EXPECT_EQ(LayerMask::LayerToName(-1), "");

  ASSERT_TRUE(LayerMask::SetLayerName(31, "Moedas"));
  EXPECT_EQ(LayerMask::NameToLayer("Moedas"), 31);
  // Bits 0 and 31 give 0x80000001, and the unknown name adds nothing. The shift is unsigned
  // because bit 31 is the sign bit of an int.
  EXPECT_EQ(LayerMask::GetMask({"Default", "Moedas", "nope"}), static_cast<int>(1u | (1u << 31)));
  EXPECT_TRUE(LayerMask(LayerMask::GetMask({"Moedas"})).Contains(31));
  EXPECT_FALSE(LayerMask(LayerMask::GetMask({"Moedas"})).Contains(0));
  EXPECT_FALSE(LayerMask::SetLayerName(8, "Moedas"));  // taken by 31
  EXPECT_FALSE(LayerMask::SetLayerName(32, "x"));
  EXPECT_FALSE(LayerMask::SetLayerName(-1, "x"));
  EXPECT_TRUE(LayerMask::SetLayerName(31, ""));
  EXPECT_EQ(LayerMask::NameToLayer("Moedas"), -1);
  LayerMask::ResetNames();
}

}  // namespace phys_test
