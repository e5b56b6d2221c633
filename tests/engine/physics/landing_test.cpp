#include <tuple>

#include "PhysicsFixture.h"

namespace phys_test {

// Fall speed, gravity, run speed along x, and whether the floor is an obstacle's top (y = 1)
// rather than the ground strips (y = 0, landing over the seam between two strips).
using LandingCase = std::tuple<float, float, float, bool>;

class LandingTest : public PhysicsTest, public ::testing::WithParamInterface<LandingCase> {};

// A jump is refused while |vy| >= 0.1, so a landing must leave no upward drift behind, and the
// capsule must neither sink into the floor nor hop off it.
TEST_P(LandingTest, CapsuleSettlesAtOnceWithoutBounceOrSinking) {
  const auto [fallSpeed, gravity, runSpeed, onObstacle] = GetParam();
  Physics::SetGravity({0, -gravity, 0});
  Ground("strip0", 112.5f, 225.0f);
  Ground("strip1", 337.5f, 225.0f);
  const float top = onObstacle ? 1.0f : 0.0f;
  const float startX = onObstacle ? 100.0f : 225.0f - runSpeed * 0.05f;
  if (onObstacle) Box("obstacle", {startX + 6.0f, 0.5f, 0}, {14, 1, 1.5f});
  const float halfHeight = 0.9f;
  GameObject* player = Capsule({startX, top + halfHeight + fallSpeed * 0.02f * 2.5f, 0});
  player->AddComponent<Runner>()->speed = runSpeed;
  auto* rb = player->GetComponent<Rigidbody>();
  rb->SetVelocity({runSpeed, -fallSpeed, 0});

  int contact = -1;
  for (int f = 0; f < 30; ++f) {
    Step();
    const float gap = player->transform()->position().y - halfHeight - top;
    const float vy = rb->velocity().y;
    if (contact < 0 && gap <= 0.02f) contact = f;
    if (contact < 0) continue;
    EXPECT_GT(gap, -0.02f) << "sank at step " << f - contact << " after contact";
    if (f - contact >= 2) {
      EXPECT_LT(gap, 0.02f) << "left the floor at step " << f - contact << " after contact";
      EXPECT_LT(std::fabs(vy), 0.1f) << "still moving vertically at step " << f - contact << " after contact";
    }
  }
  ASSERT_GE(contact, 0) << "never reached the floor";
  EXPECT_NEAR(rb->velocity().x, runSpeed, 0.5f);  // ground friction within the step, as on any run
  EXPECT_NEAR(player->transform()->position().z, 0.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Falls, LandingTest,
                         ::testing::Combine(::testing::Values(5.0f, 15.0f, 30.0f), ::testing::Values(9.81f, 30.0f),
                                            ::testing::Values(0.0f, 20.0f), ::testing::Bool()));

}  // namespace phys_test
