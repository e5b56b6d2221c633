/*
 * Pins down the pose maths of transforms: rotation conventions, world and local coordinates under
 * a parent, and what reparenting does to pose and active state. The tests build small hierarchies
 * with round numbers that can be worked out by hand. Vectors are compared within a tolerance,
 * since rotations leave float error, while versions, parents and active state are compared
 * exactly.
 */
#include "EngineFixture.h"

using namespace eng;

namespace {
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}
class TransformTest : public testsupport::EngineTest {};
}  // namespace

TEST_F(TransformTest, EulerConventions) {
  // Left-handed, y up: a yaw of +90 turns +z (the model's front) to +x.
  ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right());
  // Pitch +90 tips the front down.
  ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::forward(), Vector3::down());
  // Roll is applied first, then pitch, then yaw.
  Quaternion q = Quaternion::Euler(30, 60, 45);
  // In a product the rightmost rotation acts on the vector first, so roll stands last.
  Quaternion manual = Quaternion::AngleAxis(60, Vector3::up()) * Quaternion::AngleAxis(30, Vector3::right()) *
                      Quaternion::AngleAxis(45, Vector3::forward());
  ExpectNear(q * Vector3(1, 2, 3), manual * Vector3(1, 2, 3));
  const Vector3 cases[] = {{10, 20, 30}, {0, 270, 0}, {350, 10, 5}, {45, 0, 90}};
  for (const Vector3& e : cases) {
    Vector3 back = Quaternion::Euler(e).eulerAngles();
    // Compares what the rotations do to a vector, not the angles, because different angle triples
    // can describe the same rotation.
    ExpectNear(Quaternion::Euler(back) * Vector3(1, 2, 3), Quaternion::Euler(e) * Vector3(1, 2, 3));
  }
}

TEST_F(TransformTest, WorldAndLocalPoseThroughAParent) {
  GameObject* p = GameObject::Create("p");
  p->transform()->SetPosition({10, 0, 0});
  p->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
  p->transform()->SetLocalScale({2, 2, 2});
  GameObject* c = GameObject::Create("c", p->transform());
  c->transform()->SetLocalPosition({0, 0, 1});
  // Scale, then rotate, then move: (0, 0, 1) becomes (0, 0, 2), the yaw turns it to (2, 0, 0), and
  // the parent's position makes it (12, 0, 0).
  ExpectNear(c->transform()->position(), {12, 0, 0});
  ExpectNear(c->transform()->forward(), Vector3::right());
  c->transform()->SetPosition({10, 4, 0});
  // The world offset (0, 4, 0) lies on the yaw axis, so only the parent's scale of 2 changes it.
  ExpectNear(c->transform()->localPosition(), {0, 2, 0});
  ExpectNear(p->transform()->InverseTransformPoint({12, 0, 0}), {0, 0, 1});
  unsigned v = c->transform()->version();
  p->transform()->SetPosition({0, 0, 0});
  EXPECT_NE(c->transform()->version(), v) << "a parent's move changes the child's world pose";
}

TEST_F(TransformTest, ReparentKeepsOrResetsWorldPose) {
  GameObject* a = GameObject::Create("a");
  a->transform()->SetPosition({5, 0, 0});
  GameObject* b = GameObject::Create("b");
  b->transform()->SetPosition({1, 1, 1});
  b->transform()->SetParent(a->transform(), true);
  ExpectNear(b->transform()->position(), {1, 1, 1});
  ExpectNear(b->transform()->localPosition(), {-4, 1, 1});
  GameObject* c = GameObject::Create("c");
  c->transform()->SetLocalPosition({1, 0, 0});
  c->transform()->SetParent(a->transform(), false);
  ExpectNear(c->transform()->position(), {6, 0, 0});
  EXPECT_EQ(a->transform()->Find("c"), c->transform());
  // With the second argument left out, the world pose is kept.
  c->transform()->SetParent(nullptr);
  ExpectNear(c->transform()->position(), {6, 0, 0});
  EXPECT_EQ(a->transform()->childCount(), 1);
  a->transform()->SetParent(b->transform());  // would make a cycle: ignored
  EXPECT_EQ(a->transform()->parent(), nullptr);
}

TEST_F(TransformTest, ReparentUnderInactiveParentDeactivates) {
  GameObject* hidden = GameObject::Create("hidden");
  hidden->SetActive(false);
  GameObject* g = GameObject::Create("g");
  g->transform()->SetParent(hidden->transform());
  EXPECT_FALSE(g->activeInHierarchy());
  g->transform()->SetParent(nullptr);
  // g itself was never set inactive, so leaving the hidden parent is enough to bring it back.
  EXPECT_TRUE(g->activeInHierarchy());
}
