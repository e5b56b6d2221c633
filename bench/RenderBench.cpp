// Rendering and animation costs. BM_RenderRunLike and BM_RenderGameFrame need a display (run
// under xvfb-run); without one they measure the null renderer and say so in their label.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/animation/Animation.h"
#include "engine/backend/Backend.h"
#include "engine/backend/FrameLoop.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/StaticBatching.h"
#include "game/GameBoot.h"
#include "game/HeadlessSession.h"
#include "game/player/PlayerStatus.h"

using namespace eng;

namespace {

// Five keys 0.15 s apart make a 0.6 s loop. The swing s runs 0, 1, 0, -1, 0, so the last key
// equals the first and the loop closes without a jump; the hips rise from 0.95 to 1.03 on the odd
// keys, when the limbs are furthest out.
std::shared_ptr<AnimationClip> RunClip() {
  auto clip = AnimationClip::Create("correndo", WrapMode::Loop);
  const char* joints[] = {"Quadril",    "Tronco", "Cabeca", "BracoE",  "BracoD", "AntebracoE",
                          "AntebracoD", "PernaE", "PernaD", "CanelaE", "CanelaD"};
  for (int k = 0; k <= 4; ++k) {
    float t = 0.15f * k, s = (k == 1) ? 1.0f : (k == 3 ? -1.0f : 0.0f);
    clip->AddPositionKey("Quadril", t, {0, 0.95f + (k % 2 ? 0.08f : 0.0f), 0});
    // Starts at 1 because the hips have position keys only. The sign alternates with the index, so
    // left and right limbs swing against each other: at the second key BracoE (3) is at 40 degrees
    // and BracoD (4) at -40.
    for (int j = 1; j < 11; ++j) clip->AddEulerKey(joints[j], t, {s * (j % 2 ? 40.0f : -40.0f), 0, 0});
  }
  clip->AddEvent(0.025f, "EmitirSom");
  return clip;
}

// A jointed character: hips, torso, head, two-part arms and legs, each a box.
GameObject* Character(const Vector3& at, const std::shared_ptr<Material>& mat, const std::shared_ptr<Mesh>& part) {
  GameObject* root = GameObject::Create("Personagem");
  root->transform()->SetPosition(at);
  // Returns the new part's transform so that calls can nest: for an arm the inner call makes the
  // upper part and the outer one hangs the forearm from it. The names must match the joint names
  // in RunClip, as the clip finds its joints by name.
  auto add = [&](const char* name, Transform* parent, const Vector3& p) {
    GameObject* g = GameObject::Create(name, parent);
    g->transform()->SetLocalPosition(p);
    AddMesh(g, part, mat);
    return g->transform();
  };
  Transform* hips = add("Quadril", root->transform(), {0, 0.95f, 0});
  Transform* torso = add("Tronco", hips, {0, 0.3f, 0});
  add("Cabeca", torso, {0, 0.7f, 0});
  add("AntebracoE", add("BracoE", torso, {0.4f, 0.5f, 0}), {0, -0.35f, 0});
  add("AntebracoD", add("BracoD", torso, {-0.4f, 0.5f, 0}), {0, -0.35f, 0});
  add("CanelaE", add("PernaE", hips, {0.15f, -0.1f, 0}), {0, -0.42f, 0});
  add("CanelaD", add("PernaD", hips, {-0.15f, -0.1f, 0}), {0, -0.42f, 0});
  // The clip has to be added before Play, which otherwise logs a warning and plays nothing.
  auto* anim = root->AddComponent<Animation>();
  anim->AddClip(RunClip());
  anim->Play("correndo");
  return root;
}

// Builds a scene with the load of a run: four merged track blocks, and in front of them 20
// obstacles, 225 coins and one animated character, which stay separate objects. Meshes and
// materials are created once and shared by the objects that use them.
void BuildRunLike() {
  RenderSettings::fog = true;
  RenderSettings::fogStartDistance = 20;
  RenderSettings::fogEndDistance = 90;
  GameObject* cam = GameObject::Create("Camera");
  cam->SetTag("MainCamera");
  cam->transform()->SetPosition({-6, 4.5f, 0});
  cam->transform()->SetEulerAngles({15, 90, 0});
  cam->AddComponent<Camera>()->farClipPlane = 250;
  GameObject::Create("Sol")->AddComponent<Light>();
  auto wall = Material::Create(ShaderKind::Lit, Color::Hex(0xF3EEE2));
  auto roof = Material::Create(ShaderKind::Lit, Color::Hex(0xC8643B));
  auto green = Material::Create(ShaderKind::Lit, Color::Hex(0x3E9B4F));
  auto ground = Material::Create(ShaderKind::Lit, Color::Hex(0xD9C49A));
  auto house = Mesh::Merge({{Mesh::Box({4, 3, 3.5f}), Matrix4x4::Translate({0, 1.5f, 0})},
                            {Mesh::Box({1, 1.8f, 0.1f}), Matrix4x4::Translate({0.5f, 0.9f, -1.8f})}});
  auto cone = Mesh::Cone(2.8f, 1.6f, 4);
  auto palm = Mesh::Merge({{Mesh::Cylinder(0.2f, 4, 6), Matrix4x4::Translate({0, 2, 0})},
                           {Mesh::Sphere(1.0f, 6, 4), Matrix4x4::Translate({0, 4.3f, 0})}});
  // Four track blocks of 40 decorations each, merged per material as the game does.
  for (int b = 0; b < 4; ++b) {
    GameObject* block = GameObject::Create("Bloco");
    // Blocks are 225 long and start at x = 0, 225, 450 and 675, so they join end to end. The
    // ground is shifted by 112.5, half its length, and the last decoration stands at 39 * 5.5 =
    // 214.5, still inside its block.
    block->transform()->SetPosition({b * 225.0f, 0, 0});
    GameObject* g = GameObject::Create("Chao", block->transform());
    g->transform()->SetLocalPosition({112.5f, 0, 0});
    AddMesh(g, Mesh::Plane(225, 40, 20, 4), ground);
    for (int i = 0; i < 40; ++i) {
      GameObject* d = GameObject::Create("Enfeite", block->transform());
      float side = i % 2 ? 6.5f : -6.5f;
      d->transform()->SetLocalPosition({i * 5.5f, 0, side});
      // Of every four decorations two are houses, one is a cone and one a palm. As the side
      // follows i % 2, houses stand on both sides, cones only at -6.5 and palms only at 6.5.
      int kind = i % 4;
      AddMesh(d, kind == 3 ? palm : (kind == 2 ? cone : house), kind == 3 ? green : (kind == 2 ? roof : wall));
      if (kind == 2) d->transform()->SetLocalPosition({i * 5.5f, 3.8f, side});
    }
    // Merging comes last, once the ground and all 40 decorations hang from the block at their
    // final places, including the cones raised to 3.8 above.
    StaticBatching::Combine(block);
  }
  auto obstacle = Mesh::Box({1.4f, 2.0f, 1.4f});
  auto obstacleMat = Material::Create(ShaderKind::Lit, Color::Hex(0x2F6FB2));
  for (int i = 0; i < 20; ++i) {
    GameObject* o = GameObject::Create("Obstaculo");
    // (i % 3) - 1 gives -1, 0, 1, so the obstacles take the lanes at z = -1.5, 0 and 1.5 in turn,
    // from x = 10 to x = 390.
    o->transform()->SetPosition({10.0f + i * 20.0f, 1.0f, ((i % 3) - 1) * 1.5f});
    AddMesh(o, obstacle, obstacleMat);
  }
  // The quarter turn that stands the coin on its edge is baked into the mesh, so the coin objects
  // need a position and no rotation.
  auto coin =
      Mesh::Merge({{Mesh::Cylinder(0.4f, 0.1f, 16), Matrix4x4::TRS({}, Quaternion::Euler(90, 0, 0), Vector3::one())}});
  auto gold = Material::Create(ShaderKind::Lit, Color::Hex(0xF5C431));
  for (int t = 0; t < 15; ++t)
    for (int i = 0; i < 15; ++i) {
      GameObject* c = GameObject::Create("Moeda");
      // Each group of 15 coins keeps to one lane, 5 apart; the next group goes on where it ended,
      // so x runs from 5 to 5 + 224 * 5 = 1125.
      c->transform()->SetPosition({5.0f + (t * 15 + i) * 5.0f, 1.0f, ((t % 3) - 1) * 1.5f});
      AddMesh(c, coin, gold);
    }
  GameObject* hero =
      Character({0, 0, 0}, Material::Create(ShaderKind::Lit, Color::white()), Mesh::Box({0.3f, 0.4f, 0.3f}));
  hero->AddComponent<BlobShadow>();
}

// Measures whole FrameLoop steps over the scene of BuildRunLike at a fixed time step, with vsync
// off so that the display's refresh rate does not cap the result.
void BM_RenderRunLike(benchmark::State& state) {
  Engine::Get().Reset();
  WindowConfig cfg;
  cfg.width = 720;
  cfg.height = 1280;
  cfg.vsync = false;
  // No window backend means no display; the headless one takes over, and gl remembers the choice
  // for the label.
  std::unique_ptr<Backend> backend = CreateWindowBackend(cfg);
  bool gl = backend != nullptr;
  if (!backend) {
    backend = CreateHeadlessBackend();
    RenderSystem::Ensure();
  }
  backend->Init();
  BuildRunLike();
  const double dt = 1.0 / 60.0;
  for (int i = 0; i < 30; ++i) {  // warm-up: uploads and shader compiles
    backend->PollEvents();
    FrameLoop::Step(*backend, dt);
  }
  for (auto _ : state) {
    backend->PollEvents();
    FrameLoop::Step(*backend, dt);
  }
  // These counts describe the last frame drawn, not an average. s refers to data of the render
  // system, so it has to be read before Uninstall.
  const RenderStats& s = RenderSystem::Get().lastFrame();
  state.counters["draw_calls"] = s.drawCalls;
  state.counters["triangles"] = s.triangles;
  // kIsRate divides the iterations by the measured time, which UseRealTime makes wall time, so
  // waiting on the GPU counts too.
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.SetLabel(gl ? "gl 720x1280" : "null renderer (no display)");
  // The scene is torn down while the backend that drew it is still running.
  Engine::Get().Reset();
  backend->Shutdown();
  RenderSystem::Uninstall();
}
BENCHMARK(BM_RenderRunLike)->Unit(benchmark::kMillisecond)->UseRealTime();

// The game scene during an autoplayed run at 720x1280, drawn by the GL renderer: one frame of
// the whole loop (game, draw, present) after 10 s of game time, in the stage given by the
// argument (0 village, 1 desert, 2 cave).
void BM_RenderGameFrame(benchmark::State& state) {
  namespace fs = std::filesystem;
  const fs::path pasta = fs::temp_directory_path() / "zan_bench_render_game";
  fs::remove_all(pasta);
  Log::SetEcho(false);
  WindowConfig cfg;
  cfg.width = 720;
  cfg.height = 1280;
  cfg.vsync = false;
  std::unique_ptr<Backend> backend = CreateWindowBackend(cfg);
  // Has to be noted now: Open takes the backend over by move, and this pointer is null from then
  // on.
  const bool gl = backend != nullptr;
  if (!backend) backend = CreateHeadlessBackend();
  static const game::TipoCenario kEstagios[] = {game::TipoCenario::VILAREJO, game::TipoCenario::DESERTO,
                                                game::TipoCenario::CAVERNA};
  static const char* kNomes[] = {"village", "desert", "cave"};
  // The argument indexes both kEstagios and kNomes, so the two lists must keep the same order and
  // cover the range given to DenseRange.
  const int estagio = static_cast<int>(state.range(0));
  game::GameOptions o;
  o.autoplay = true;
  o.startRun = true;
  o.cenarioInicial = kEstagios[estagio];
  game::HeadlessSession sessao;
  if (!sessao.Open(pasta, 11, o, std::move(backend)) || !sessao.LoadScene("Jogo")) {
    state.SkipWithError("the game could not start");
    return;
  }
  RenderSystem::Ensure();
  constexpr double dt = 1.0 / 60.0;
  // Game time, not wall time, decides when measuring starts, so a slow machine reaches the same
  // point of the run as a fast one.
  while (Time::time < 10.0) {
    sessao.backend()->PollEvents();
    sessao.Step(dt);
  }
  for (auto _ : state) {
    sessao.backend()->PollEvents();
    sessao.Step(dt);
  }
  const RenderStats& s = RenderSystem::Get().lastFrame();
  state.counters["draw_calls"] = s.drawCalls;
  state.counters["triangles"] = s.triangles;
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  game::PlayerStatus* ps = game::PlayerStatus::GetInstance();
  // Tells whether the player was dying or dead when the measurement ended, as such frames do not
  // stand for normal running.
  state.counters["dead"] = ps && (ps->Morrendo() || ps->EstaMorto()) ? 1 : 0;
  state.SetLabel(std::string(gl ? "gl 720x1280 " : "null renderer (no display) ") + kNomes[estagio]);
  sessao.Close();
  RenderSystem::Uninstall();
  fs::remove_all(pasta);
}
// A fixed count of 600 steps of 1/60 s makes each stage measure the same 10 s stretch. Left to
// itself, the library would choose the count by speed, and a faster machine would measure a longer
// part of the run.
BENCHMARK(BM_RenderGameFrame)
    ->ArgName("scenery")
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()
    ->Iterations(600);

// Times Animation::Advance alone, called directly on 20 characters of 11 joints, with no engine
// frame and no drawing.
void BM_AnimationSample(benchmark::State& state) {
  Engine::Get().Reset();
  auto mat = Material::Create();
  auto part = Mesh::Box({0.3f, 0.4f, 0.3f});
  std::vector<Animation*> anims;
  for (int i = 0; i < 20; ++i) anims.push_back(Character({i * 3.0f, 0, 0}, mat, part)->GetComponent<Animation>());
  // Half of them mid cross-fade, the costlier case.
  for (int i = 0; i < 20; i += 2) {
    // The same motion needs a second name, since AddClip replaces a state whose name is taken.
    // Fading over 1e6 s changes a weight by about 1e-6 per second, so the fade stays unfinished
    // however many iterations run.
    anims[static_cast<size_t>(i)]->AddClip(RunClip(), "correndo_com_ima");
    anims[static_cast<size_t>(i)]->CrossFade("correndo_com_ima", 1e6f);
  }
  // One untimed step binds the tracks to their joints and lifts the incoming clip's weight above
  // zero (0.016 * 1e-6 = 1.6e-8). At weight zero ApplyPose would skip it and only one clip would
  // be sampled.
  for (Animation* a : anims) a->Advance(0.016f);
  for (auto _ : state) {
    // One iteration advances all the characters, so the time for one is the result divided by the
    // models counter.
    for (Animation* a : anims) a->Advance(1.0f / 60.0f);
    benchmark::ClobberMemory();
  }
  state.counters["models"] = static_cast<double>(anims.size());
  Engine::Get().Reset();
}
BENCHMARK(BM_AnimationSample)->Unit(benchmark::kMicrosecond);

}  // namespace
