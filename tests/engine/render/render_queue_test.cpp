#include "RenderFixture.h"
#include "engine/backend/Report.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/Draw2D.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderInterpolation.h"
#include "engine/render/StaticBatching.h"
#include "engine/render/TrailRenderer.h"

using namespace eng;

class RenderQueueTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    GameObject* c = GameObject::Create("Cam");
    c->SetTag("MainCamera");
    c->transform()->SetPosition({-6, 4, 0});
    c->transform()->SetEulerAngles({10, 90, 0});
    cam = c->AddComponent<Camera>();
    cam->farClipPlane = 300.0f;
  }
  MeshRenderer* Put(const Vector3& p, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> mat) {
    GameObject* g = GameObject::Create("Obj");
    g->transform()->SetPosition(p);
    return AddMesh(g, std::move(mesh), std::move(mat));
  }
  Camera* cam = nullptr;
};

TEST_F(RenderQueueTest, RenderersSharingMeshAndMaterialBecomeOneInstancedDraw) {
  auto coin = Mesh::Cylinder(0.4f, 0.1f, 16);
  auto gold = Material::Create(ShaderKind::Lit, Color::yellow(), "Moeda");
  std::vector<MeshRenderer*> coins;
  for (int lane = -1; lane <= 1; ++lane)
    for (int i = 0; i < 75; ++i) coins.push_back(Put({i * 3.0f, 1, lane * 1.5f}, coin, gold));
  Frame();
  EXPECT_EQ(Stats().drawCalls, 1);
  EXPECT_EQ(Stats().instancedBatches, 1);
  EXPECT_EQ(Stats().instances, 225);
  EXPECT_EQ(Stats().triangles, 225 * coin->triangleCount());

  // A renderer with its own material leaves the batch; a disabled one is not drawn at all.
  coins[0]->material()->color = Color::red();
  coins[1]->SetEnabled(false);
  coins[2]->gameObject()->SetActive(false);
  Frame();
  EXPECT_EQ(Stats().drawCalls, 2);
  EXPECT_EQ(Stats().instancedBatches, 1);
  EXPECT_EQ(Stats().instances, 223);
  EXPECT_FALSE(coins[1]->isVisible());

  // Opting out of instancing draws each one by itself.
  gold->enableInstancing = false;
  Frame();
  EXPECT_EQ(Stats().drawCalls, 223);  // 222 gold ones and the red one
  EXPECT_EQ(Stats().instancedBatches, 0);
}

TEST_F(RenderQueueTest, ObjectsOutsideTheViewOrLayerMaskAreCulled) {
  auto box = Mesh::Box();
  auto mat = Material::Create();
  MeshRenderer* ahead = Put({10, 1, 0}, box, mat);
  MeshRenderer* behind = Put({-20, 1, 0}, box, mat);
  MeshRenderer* beyond = Put({400, 1, 0}, box, mat);
  MeshRenderer* masked = Put({12, 1, 0}, box, mat);
  masked->gameObject()->SetLayer(5);
  cam->cullingMask = ~(1u << 5);
  Frame();
  EXPECT_TRUE(ahead->isVisible());
  EXPECT_FALSE(behind->isVisible());
  EXPECT_FALSE(beyond->isVisible());
  EXPECT_FALSE(masked->isVisible());
  EXPECT_EQ(Stats().instances, 1);
}

TEST_F(RenderQueueTest, TransparentDrawsComeAfterOpaqueFarthestFirst) {
  auto box = Mesh::Box();
  auto glass = Material::Create(ShaderKind::Transparent, Color(1, 1, 1, 0.5f));
  glass->enableInstancing = false;
  auto solid = Material::Create();
  Put({5, 1, 0}, box, glass);
  Put({30, 1, 0}, box, glass);
  Put({15, 1, 0}, box, solid);
  Frame();
  const auto& items = RenderSystem::Get().queue().sortedItems();
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].material, solid.get());
  EXPECT_GT(items[1].distance, items[2].distance);
}

TEST_F(RenderQueueTest, EverySecondCameraDrawsAgainAndCountsInTheFrame) {
  Put({10, 1, 0}, Mesh::Box(), Material::Create());
  GameObject* c2 = GameObject::Create("Cam2");
  c2->transform()->SetPosition({-6, 4, 0});
  c2->transform()->SetEulerAngles({0, 90, 0});
  c2->AddComponent<Camera>()->depth = 1;
  Frame();
  EXPECT_EQ(Stats().cameras, 2);
  EXPECT_EQ(Stats().drawCalls, 2);
}

TEST_F(RenderQueueTest, StaticBatchingMergesDecorationsIntoOneDrawPerMaterial) {
  GameObject* block = GameObject::Create("Bloco");
  block->transform()->SetPosition({20, 0, 0});
  auto wall = Material::Create(ShaderKind::Lit, Color::white(), "Parede");
  auto roof = Material::Create(ShaderKind::Lit, Color::red(), "Telhado");
  for (int i = 0; i < 40; ++i) {
    GameObject* d = GameObject::Create("Enfeite", block->transform());
    d->transform()->SetLocalPosition({i * 2.0f - 40.0f, 0, i % 2 ? 4.0f : -4.0f});
    AddMesh(d, i % 3 ? Mesh::Box() : Mesh::Cone(), i % 4 ? wall : roof);
  }
  EXPECT_EQ(StaticBatching::Combine(block), 40);
  Frame();
  EXPECT_EQ(Stats().drawCalls, 2);
  // The merged geometry sits where the pieces were.
  Vector3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
  int batches = 0;
  for (Transform* ch : block->transform()->children()) {
    if (ch->gameObject()->name() != "StaticBatch") continue;
    ++batches;
    const Bounds& b = ch->gameObject()->GetComponent<MeshFilter>()->sharedMesh->bounds();
    lo = {std::min(lo.x, b.min().x), std::min(lo.y, b.min().y), std::min(lo.z, b.min().z)};
    hi = {std::max(hi.x, b.max().x), std::max(hi.y, b.max().y), std::max(hi.z, b.max().z)};
  }
  EXPECT_EQ(batches, 2);
  EXPECT_NEAR(lo.x, -40.5f, 1e-3f);
  EXPECT_NEAR(hi.x, 38.5f, 1e-3f);
  EXPECT_NEAR(hi.z, 4.5f, 1e-3f);
}

TEST_F(RenderQueueTest, MovingBodiesAreDrawnAtTheInterpolatedPoseWithTheirChildren) {
  GameObject* body = GameObject::Create("Corpo");
  GameObject* child = GameObject::Create("Modelo", body->transform());
  child->transform()->SetLocalPosition({0, 1, 0});
  AddMesh(child, Mesh::Box(), Material::Create());
  body->transform()->SetPosition({10, 0, 0});
  RenderInterpolation::SetProvider([&](float alpha, std::vector<InterpolatedPose>& out) {
    out.push_back({body->transform(), Vector3::Lerp({8, 0, 0}, {10, 0, 0}, alpha), Quaternion::identity()});
  });
  Time::fixedInterpolation = 0.25f;
  RenderSystem::Get().Render();
  RenderInterpolation::SetProvider(nullptr);
  const auto& items = RenderSystem::Get().queue().sortedItems();
  ASSERT_EQ(items.size(), 1u);
  ExpectNear(items[0].model.MultiplyPoint({}), {8.5f, 1, 0});
  // Game logic still reads the simulated pose.
  ExpectNear(child->transform()->position(), {10, 1, 0});
}

TEST_F(RenderQueueTest, EffectsDrawAndTheReportCountsThem) {
  GameObject* fx = GameObject::Create("Fx");
  fx->transform()->SetPosition({8, 1, 0});
  auto* ps = fx->AddComponent<ParticleSystem>();
  ps->emissionRate = 0;
  ps->Emit(30);
  auto* trail = fx->AddComponent<TrailRenderer>();
  GameObject* jumper = GameObject::Create("Pulo");
  jumper->transform()->SetPosition({6, 2, 0});
  jumper->AddComponent<BlobShadow>();
  Frame();
  fx->transform()->SetPosition({9, 1, 0});
  Frame();
  EXPECT_EQ(trail->positionCount(), 2);
  const auto& items = RenderSystem::Get().queue().sortedItems();
  // 30 sparkles (one instanced batch), the trail ribbon and the shadow disc.
  EXPECT_EQ(items.size(), 32u);
  EXPECT_EQ(Stats().instancedBatches, 1);
  for (const DrawItem& it : items)
    if (it.mesh->name() == "BlobShadow") {
      EXPECT_NEAR(it.model.at(1, 3), 0.02f, 1e-5f);  // on the ground
    }

  Draw2D::Quad(nullptr, std::array<Vertex2D, 4>{}.data(), {});
  Frame();
  EXPECT_TRUE(Draw2D::batches().empty());  // the 2-D layer is cleared after each frame
  auto report = Report::Build(3, 0.1);
  ASSERT_TRUE(report.contains("render"));
  EXPECT_EQ(report["render"]["renderer"], "null");
  EXPECT_EQ(report["render"]["draw_calls"], Stats().drawCalls);
  EXPECT_GT(report["render"]["triangles"].get<int>(), 0);
}

TEST_F(RenderQueueTest, TrailFadesOutAndClears) {
  GameObject* g = GameObject::Create("Rastro");
  auto* trail = g->AddComponent<TrailRenderer>();
  trail->time = 0.1f;
  for (int i = 0; i < 5; ++i) {
    g->transform()->SetPosition({i * 1.0f, 1, 0});
    Frame(0.02);
  }
  EXPECT_EQ(trail->positionCount(), 5);
  trail->emitting = false;
  g->transform()->SetPosition({9, 1, 0});
  Frame(0.02);
  EXPECT_EQ(trail->positionCount(), 5);  // no new point while not emitting
  Frame(0.2);
  EXPECT_EQ(trail->positionCount(), 0);  // every point outlived `time`
  trail->emitting = true;
  Frame(0.02);
  trail->Clear();
  EXPECT_EQ(trail->positionCount(), 0);
}

TEST_F(RenderQueueTest, ParticlesBurstStreamAndDie) {
  GameObject* g = GameObject::Create("Fx");
  auto* ps = g->AddComponent<ParticleSystem>();
  ps->emissionRate = 50;
  ps->startLifetime = 0.5f;
  ps->maxParticles = 1000;
  ps->Stop();
  ps->Emit(12);
  EXPECT_EQ(ps->particleCount(), 12);
  ps->Simulate(0.6f);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_TRUE(ps->isStopped());
  ps->Play();
  for (int i = 0; i < 10; ++i) ps->Simulate(0.02f);  // 0.2 s at 50 per second
  EXPECT_EQ(ps->particleCount(), 10);
  ps->gravityModifier = 1.0f;
  ps->Stop();
  ps->Simulate(0.1f);
  EXPECT_EQ(ps->particleCount(), 10);  // stopping ends emission, not the living ones
  EXPECT_FALSE(ps->isPlaying());
}

// What the fog covers wholly, in the colour the camera clears to, looks the same drawn or not:
// it is left out. A part of it still in the clear, or a sky of another colour, keeps it drawn.
TEST_F(RenderQueueTest, WhatTheFogHidesWhollyIsNotDrawn) {
  auto box = Mesh::Box();  // radius about 0.87
  auto mat = Material::Create();
  struct Caso {
    const char* nome;
    bool fog;
    FogMode mode;
    float x;  // the box's distance along the view is about x + 6
    bool sameSky;
    bool drawn;
  };
  // Linear fog ends at 100; exponential with density 0.05 leaves less than 1/512 past ~125.
  const Caso casos[] = {
      {"linear, before the end", true, FogMode::Linear, 93.0f, true, true},
      {"linear, straddling the end", true, FogMode::Linear, 94.5f, true, true},
      {"linear, wholly beyond", true, FogMode::Linear, 110.0f, true, false},
      {"linear, beyond but another sky", true, FogMode::Linear, 110.0f, false, true},
      {"no fog", false, FogMode::Linear, 110.0f, true, true},
      {"exponential, still showing", true, FogMode::Exponential, 110.0f, true, true},
      {"exponential, wholly fogged", true, FogMode::Exponential, 130.0f, true, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    Engine::Get().Reset();
    SetUp();
    RenderSettings::fog = c.fog;
    RenderSettings::fogMode = c.mode;
    RenderSettings::fogStartDistance = 40.0f;
    RenderSettings::fogEndDistance = 100.0f;
    RenderSettings::fogDensity = 0.05f;
    RenderSettings::fogColor = Color::Hex(0x8EC9F0);
    cam->backgroundColor = c.sameSky ? RenderSettings::fogColor : Color::Hex(0x1E1A2E);
    MeshRenderer* r = Put({c.x, 4, 0}, box, mat);
    Frame();
    EXPECT_EQ(r->isVisible(), c.drawn);
    EXPECT_EQ(Stats().culledByFog, c.drawn ? 0 : 1);
  }
}

// Opaque batches go nearest first, by the middle of their bounds (a long ground piece whose
// pivot sits at its near end counts from its middle) and by the nearest instance of a batch,
// except that a ground-queue material waits for the rest of the opaque ones, however near;
// transparent ones come after, farthest first.
TEST_F(RenderQueueTest, OpaqueBatchesNearestFirstTransparentOnesFarthestFirst) {
  auto mat = Material::Create();
  auto glass = Material::Create(ShaderKind::Transparent, Color(1, 1, 1, 0.5f));
  auto near = Mesh::Box(), middle = Mesh::Sphere(), coin = Mesh::Cylinder();
  auto ground = Mesh::Merge({{Mesh::Plane(200, 10), Matrix4x4::Translate({100, 0, 0})}});
  auto haze1 = Mesh::Box(), haze2 = Mesh::Sphere();
  auto chao = Material::Create();
  chao->renderQueue = Material::kRenderQueueGround;
  auto floor = Mesh::Plane(10, 10);
  Put({2, 0, 0}, floor, chao);   // the nearest of all, drawn last of the opaque
  Put({-4, 0, 0}, ground, mat);  // pivot behind the camera's look, middle 100 ahead
  Put({40, 1, 0}, middle, mat);
  Put({10, 1, 0}, near, mat);
  Put({60, 1, 0}, coin, mat);  // one batch of three coins: its nearest is at 20
  Put({20, 1, 1}, coin, mat);
  Put({90, 1, -1}, coin, mat);
  Put({15, 1, 0}, haze1, glass);
  Put({50, 1, 0}, haze2, glass);
  Frame();
  const auto& b = RenderSystem::Get().queue().batches();
  ASSERT_EQ(b.size(), 7u);
  EXPECT_EQ(b[0].mesh, near.get());
  EXPECT_EQ(b[1].mesh, coin.get());
  EXPECT_EQ(b[1].count, 3u);
  EXPECT_EQ(b[2].mesh, middle.get());
  EXPECT_EQ(b[3].mesh, ground.get());
  EXPECT_EQ(b[4].mesh, floor.get());
  EXPECT_EQ(b[5].mesh, haze2.get());
  EXPECT_EQ(b[6].mesh, haze1.get());
}

// Hours of play add up: 2 million triangles for 1,100 frames pass the 32-bit limit, as
// 20,000 a frame do in half an hour.
TEST_F(RenderQueueTest, TotalsKeepCountingPastTheThirtyTwoBitLimit) {
  auto mesh = std::make_shared<Mesh>();
  mesh->vertices = {{0, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  constexpr int64_t kTriangles = int64_t{1} << 21;
  mesh->triangles.reserve(kTriangles * 3);
  for (int64_t i = 0; i < kTriangles; ++i) mesh->triangles.insert(mesh->triangles.end(), {0u, 1u, 2u});
  mesh->MarkChanged();
  Put({10, 1, 0}, mesh, Material::Create());
  Frame();
  const int64_t before = RenderSystem::Get().totals().frames;
  const int64_t trianglesBefore = RenderSystem::Get().totals().triangles;
  ASSERT_EQ(Stats().triangles, kTriangles);
  constexpr int kFrames = 1100;
  for (int i = 0; i < kFrames; ++i) Frame();
  const RenderStats& t = RenderSystem::Get().totals();
  EXPECT_EQ(t.frames - before, kFrames);
  EXPECT_EQ(t.triangles - trianglesBefore, kTriangles * kFrames);
  EXPECT_GT(t.triangles, int64_t{std::numeric_limits<int32_t>::max()});
}
