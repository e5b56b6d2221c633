#include "engine/render/Camera.h"

#include <cmath>

#include "RenderFixture.h"

using namespace eng;

namespace {
Camera* MakeCamera(const Vector3& pos, const Vector3& euler, const char* tag = nullptr) {
  GameObject* g = GameObject::Create("Cam");
  if (tag) g->SetTag(tag);
  g->transform()->SetPosition(pos);
  g->transform()->SetEulerAngles(euler);
  return g->AddComponent<Camera>();
}
Vector4 Clip(const Camera& c, const Vector3& p) { return c.viewProjectionMatrix() * Vector4{p.x, p.y, p.z, 1.0f}; }
}  // namespace

TEST(WorldConventions, YawTurnsForwardToRightAndEulerAppliesRollPitchYaw) {
  struct Case {
    Vector3 euler, in, out;
  } cases[] = {
      {{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},                                         // a yaw of 90° turns +z to +x
      {{0, -90, 0}, {0, 0, 1}, {-1, 0, 0}}, {{90, 0, 0}, {0, 0, 1}, {0, -1, 0}},  // pitching down
      {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},                                         // rolling
      {{90, 90, 0}, {0, 1, 0}, {1, 0, 0}},                                        // pitch before yaw
      {{90, 0, 90}, {1, 0, 0}, {0, 0, 1}},                                        // roll before pitch
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "euler " << c.euler.x << "," << c.euler.y << "," << c.euler.z);
    ExpectNear(Quaternion::Euler(c.euler) * c.in, c.out);
  }
  // Left-handed: x × y = z with the plain formula, and +z is the runner's left of +x.
  ExpectNear(Vector3::Cross(Vector3::right(), Vector3::up()), Vector3::forward());
}

TEST_F(RenderTest, ProjectionPutsPointsAheadInTheClipVolumeWithRightOnTheRight) {
  Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0});
  cam->nearClipPlane = 0.5f;
  cam->farClipPlane = 100.0f;
  auto ndc = [&](const Vector3& p) {
    Vector4 c = Clip(*cam, p);
    return Vector3{c.x / c.w, c.y / c.w, c.z / c.w};
  };
  ExpectNear(ndc({0, 0, 10}), {0, 0, ndc({0, 0, 10}).z});
  EXPECT_GT(ndc({0, 0, 10}).z, -1.0f);
  EXPECT_LT(ndc({0, 0, 10}).z, 1.0f);
  EXPECT_NEAR(ndc({0, 0, 0.5f}).z, -1.0f, 1e-4f);
  EXPECT_NEAR(ndc({0, 0, 100.0f}).z, 1.0f, 1e-3f);
  EXPECT_GT(ndc({1, 0, 10}).x, 0.0f);          // +x shows on the right
  EXPECT_GT(ndc({0, 1, 10}).y, 0.0f);          // +y shows at the top
  EXPECT_LT(Clip(*cam, {0, 0, -10}).w, 0.0f);  // behind the camera
  // The vertical field of view reaches the top edge exactly.
  float half = std::tan(30.0f * Mathf::Deg2Rad) * 10.0f;
  EXPECT_NEAR(ndc({0, half, 10}).y, 1.0f, 1e-4f);
  EXPECT_NEAR(ndc({half * cam->aspect(), 0, 10}).x, 1.0f, 1e-4f);
}

TEST_F(RenderTest, RunCameraSeesTheRunnersLeftOnTheLeftOfTheScreen) {
  // Looking down the run (+x): +z is the runner's left, so it lands left of centre.
  Camera* cam = MakeCamera({-6, 4, 0}, {0, 90, 0});
  Vector3 ahead = cam->WorldToScreenPoint({10, 4, 0});
  EXPECT_NEAR(ahead.x, 360.0f, 1e-2f);
  EXPECT_NEAR(ahead.y, 640.0f, 1e-2f);
  EXPECT_NEAR(ahead.z, 16.0f, 1e-3f);
  EXPECT_LT(cam->WorldToScreenPoint({10, 4, 1.5f}).x, 360.0f);
  EXPECT_GT(cam->WorldToScreenPoint({10, 4, -1.5f}).x, 360.0f);
  EXPECT_GT(cam->WorldToScreenPoint({10, 6, 0}).y, 640.0f);
}

TEST_F(RenderTest, ScreenPointsAndRaysRoundTrip) {
  Camera* cam = MakeCamera({2, 3, -4}, {15, 40, 0});
  for (Vector3 p : {Vector3{5, 2, 6}, Vector3{-1, 0, 3}, Vector3{8, 5, 1}}) {
    Vector3 s = cam->WorldToScreenPoint(p);
    ExpectNear(cam->ScreenToWorldPoint(s), p, 1e-3f);
    Ray r = cam->ScreenPointToRay(s);
    // The ray through the pixel passes through the point.
    Vector3 toP = p - r.origin;
    ExpectNear(toP.normalized(), r.direction, 1e-3f);
  }
  ExpectNear(cam->ScreenPointToRay({360, 640, 0}).direction, cam->transform()->forward(), 1e-4f);
}

TEST_F(RenderTest, MainCameraPrefersTheTaggedOneAndSkipsDisabled) {
  Camera* a = MakeCamera({}, {});
  Camera* b = MakeCamera({}, {}, "MainCamera");
  EXPECT_EQ(Camera::main(), b);
  b->SetEnabled(false);
  EXPECT_EQ(Camera::main(), a);
  a->gameObject()->SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
  b->SetEnabled(true);
  a->gameObject()->SetActive(true);
  a->depth = 5;
  b->depth = -1;
  auto all = Camera::allCameras();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0], b);  // lower depth draws first
}
