// "demo-render": a small village stretch to judge the look on its own — fogged cobbled
// ground, a whitewashed house, palms, a cart, a row of spinning coins, a trail, a fountain
// of sparkles, and a jointed runner running in place over its blob shadow.
#include "engine/animation/Animation.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/StaticBatching.h"
#include "engine/render/TrailRenderer.h"
#include "game/content/Demos.h"

namespace game {

namespace {

using eng::Color;
using eng::GameObject;
using eng::Matrix4x4;
using eng::Mesh;
using eng::Quaternion;
using eng::Vector3;

// The demo keeps its own colours. Six equal values in Paleta, but kTrunk and kGold differ slightly
// from kTronco and kOuro, and a change to Paleta doesn't reach this scene.
constexpr Color kSky = Color::Hex(0x8EC9F0);
constexpr Color kWall = Color::Hex(0xF3EEE2);
constexpr Color kBlue = Color::Hex(0x2F6FB2);
constexpr Color kRoof = Color::Hex(0xC8643B);
constexpr Color kPalm = Color::Hex(0x3E9B4F);
constexpr Color kCobble = Color::Hex(0xD9C49A);
constexpr Color kTrunk = Color::Hex(0x8A5A34);
constexpr Color kGold = Color::Hex(0xF5C431);

// Turns about the world's vertical axis. Scaling by deltaTime keeps the speed independent of frame
// rate: 180 degrees per second is one turn every two seconds.
class DemoSpin : public eng::Behaviour {
 public:
  float degreesPerSecond = 180.0f;
  void Update() override { transform()->Rotate({0, degreesPerSecond * eng::Time::deltaTime, 0}, eng::Space::World); }
};

// Circles a point so its trail draws a loop in the air.
class DemoOrbit : public eng::Behaviour {
 public:
  Vector3 centre;
  float radius = 2.0f, speed = 2.5f;
  void Update() override {
    // The angle comes from the absolute time, not a running sum, so no error builds up. At speed
    // 2.5 a lap takes about 2.5 seconds.
    float a = static_cast<float>(eng::Time::time) * speed;
    // The height uses twice the angle, so the path rises and dips twice per lap, by 0.4 each way.
    transform()->SetPosition(centre + Vector3{std::cos(a) * radius, 0.4f * std::sin(a * 2.0f), std::sin(a) * radius});
  }
};

// One white material for nearly everything here: the colours are given to the meshes, so
// differently coloured props can still share it.
std::shared_ptr<eng::Material> Lit() {
  static auto m = eng::Material::Create(eng::ShaderKind::Lit, Color::white(), "DemoLit");
  return m;
}

// The pose is local to the parent; without a parent it is the world pose.
GameObject* Prop(const char* name, std::shared_ptr<Mesh> mesh, const Vector3& pos, float yaw = 0.0f,
                 eng::Transform* parent = nullptr) {
  GameObject* g = GameObject::Create(name, parent);
  g->transform()->SetLocalPosition(pos);
  g->transform()->SetLocalEulerAngles({0, yaw, 0});
  eng::AddMesh(g, std::move(mesh), Lit());
  return g;
}

// Places a part inside a merged mesh: scaled first, then rotated, then moved.
Matrix4x4 At(const Vector3& p, const Vector3& euler = {}, const Vector3& s = Vector3::one()) {
  return Matrix4x4::TRS(p, Quaternion::Euler(euler), s);
}

// The origin is at ground level under the middle of the house: walls 3 high are centred at 1.5.
std::shared_ptr<Mesh> HouseMesh() {
  std::vector<Mesh::Part> parts;
  parts.push_back({Mesh::Box({4.0f, 3.0f, 3.5f}, kWall), At({0, 1.5f, 0})});
  // A hipped terracotta roof: a four-sided cone squashed over the walls.
  parts.push_back({Mesh::Cone(3.3f, 1.6f, 4, kRoof), At({0, 3.8f, 0}, {0, 45, 0}, {1.0f, 1.0f, 0.9f})});
  // The wall's face is at z = -1.75 and the door reaches -1.83, so it stands 0.08 proud and the
  // two surfaces don't coincide.
  parts.push_back({Mesh::Box({1.0f, 1.8f, 0.1f}, kBlue), At({0.6f, 0.9f, -1.78f})});
  parts.push_back({Mesh::Box({0.8f, 0.8f, 0.1f}, kBlue), At({-1.1f, 1.9f, -1.78f})});
  // The pane reaches z = -1.87, in front of the blue frame's -1.83, which leaves the frame visible
  // around it.
  parts.push_back({Mesh::Box({0.6f, 0.6f, 0.06f}, Color::Hex(0x9FD3F5)), At({-1.1f, 1.9f, -1.84f})});
  parts.push_back({Mesh::Cylinder(0.35f, 0.6f, 8, kRoof), At({-1.7f, 0.3f, -2.2f})});
  parts.push_back({Mesh::Sphere(0.45f, 7, 4, kPalm), At({-1.7f, 0.85f, -2.2f})});
  return Mesh::Merge(parts);
}

std::shared_ptr<Mesh> PalmMesh() {
  std::vector<Mesh::Part> parts;
  // Five tapering segments make a bent trunk. Each is 0.9 tall but only 0.85 above the last, so
  // they overlap and hide the joints. Radius falls from 0.22 to 0.14 while the lean grows from 0
  // to 16 degrees.
  for (int i = 0; i < 5; ++i)
    parts.push_back(
        {Mesh::Cylinder(0.22f - i * 0.02f, 0.9f, 6, kTrunk), At({i * 0.08f, 0.45f + i * 0.85f, 0}, {0, 0, -4.0f * i})});
  // Six fronds, 60 degrees apart. The translation on the right acts first, sliding the 2.2 long
  // box along its own length so it runs from -0.1 to 2.1. The rotation then swings it about its
  // inner end, and the 22 degree tilt lowers the tip.
  for (int i = 0; i < 6; ++i)
    parts.push_back({Mesh::Box({2.2f, 0.08f, 0.55f}, kPalm),
                     At({0.35f, 4.3f, 0}, {0, i * 60.0f, -22.0f}) * Matrix4x4::Translate({1.0f, 0, 0})});
  parts.push_back({Mesh::Sphere(0.3f, 6, 4, Color::Hex(0x6B4A2B)), At({0.4f, 4.15f, 0})});
  return Mesh::Merge(parts);
}

std::shared_ptr<Mesh> CartMesh() {
  std::vector<Mesh::Part> parts;
  parts.push_back({Mesh::Box({2.2f, 0.7f, 1.3f}, Color::Hex(0xB5754A)), At({0, 1.0f, 0})});
  parts.push_back({Mesh::Box({2.3f, 0.12f, 1.4f}, Color::Hex(0x8A5A34)), At({0, 1.4f, 0})});
  // A quarter turn about x lays each wheel's axis across the cart. The centre height equals the
  // radius, 0.42, so the wheels touch the ground.
  for (float x : {-0.7f, 0.7f})
    for (float z : {-0.72f, 0.72f})
      parts.push_back({Mesh::Cylinder(0.42f, 0.12f, 10, Color::Hex(0x5A3A22)), At({x, 0.42f, z}, {90, 0, 0})});
  // Colours alternate, and i % 3 - 1 spreads the fruit over three rows: z is -0.3, 0, 0.3, -0.3,
  // 0.
  for (int i = 0; i < 5; ++i)
    parts.push_back({Mesh::Sphere(0.22f, 6, 4, i % 2 ? Color::Hex(0xF28C28) : Color::Hex(0xE8453C)),
                     At({-0.6f + i * 0.3f, 1.6f, (i % 3 - 1) * 0.3f})});
  parts.push_back({Mesh::Box({1.6f, 0.08f, 0.08f}, Color::Hex(0x8A5A34)), At({1.9f, 0.9f, 0}, {0, 0, 12})});
  return Mesh::Merge(parts);
}

// A jointed runner: hips carry the torso (with head and arms) and the legs.
GameObject* Runner(const Vector3& pos) {
  // The clip below addresses the joints by these object names, so renaming one means renaming its
  // keys too.
  GameObject* root = GameObject::Create("Corredor");
  root->transform()->SetPosition(pos);
  root->transform()->SetEulerAngles({0, 90, 0});  // faces down the track (+x)
  auto skin = Color::Hex(0xE8B48A), shirt = Color::white(), shorts = kBlue, shoe = Color::Hex(0xE8453C);
  GameObject* hips = Prop("Quadril", Mesh::Box({0.55f, 0.28f, 0.32f}, shorts), {0, 0.95f, 0}, 0, root->transform());
  // The box is raised by half its height, which puts the pivot at the waist; the torso then bends
  // from there and not about its middle.
  GameObject* torso = Prop("Tronco", Mesh::Merge({{Mesh::Box({0.6f, 0.62f, 0.34f}, shirt), At({0, 0.31f, 0})}}),
                           {0, 0.12f, 0}, 0, hips->transform());
  // The cap's peak and the dark glasses sit towards +z, the model's front, which the root's 90
  // degree yaw turns to +x.
  std::vector<Mesh::Part> head = {
      {Mesh::Sphere(0.36f, 10, 7, skin), At({0, 0.36f, 0})},
      {Mesh::Sphere(0.38f, 10, 5, Color::Hex(0xD64545)), At({0, 0.5f, -0.02f}, {}, {1, 0.6f, 1})},
      {Mesh::Box({0.5f, 0.06f, 0.3f}, Color::Hex(0xD64545)), At({0, 0.55f, 0.3f})},
      {Mesh::Box({0.46f, 0.1f, 0.05f}, Color::Hex(0x222222)), At({0, 0.4f, 0.34f})}};
  Prop("Cabeca", Mesh::Merge(head), {0, 0.64f, 0}, 0, torso->transform());
  // Side -1 builds the D limbs at negative x and side 1 the E limbs at positive x. Every limb box
  // hangs half its length below its pivot, so it swings from the joint. The child joint sits at
  // the full length: a 0.42 thigh puts the shin at -0.42.
  for (int side = -1; side <= 1; side += 2) {
    const char* arm = side < 0 ? "BracoD" : "BracoE";
    const char* fore = side < 0 ? "AntebracoD" : "AntebracoE";
    const char* leg = side < 0 ? "PernaD" : "PernaE";
    const char* shin = side < 0 ? "CanelaD" : "CanelaE";
    GameObject* a = Prop(arm, Mesh::Merge({{Mesh::Box({0.16f, 0.34f, 0.16f}, shirt), At({0, -0.17f, 0})}}),
                         {side * -0.4f, 0.55f, 0}, 0, torso->transform());
    Prop(fore, Mesh::Merge({{Mesh::Box({0.13f, 0.32f, 0.13f}, skin), At({0, -0.16f, 0})}}), {0, -0.34f, 0}, 0,
         a->transform());
    GameObject* l = Prop(leg, Mesh::Merge({{Mesh::Box({0.2f, 0.42f, 0.2f}, skin), At({0, -0.21f, 0})}}),
                         {side * -0.15f, -0.1f, 0}, 0, hips->transform());
    Prop(shin,
         Mesh::Merge({{Mesh::Box({0.17f, 0.38f, 0.17f}, skin), At({0, -0.19f, 0})},
                      {Mesh::Box({0.22f, 0.12f, 0.32f}, shoe), At({0, -0.4f, 0.06f})}}),
         {0, -0.42f, 0}, 0, l->transform());
  }
  // The running clip: legs and arms swing in opposition, the hips bounce twice per stride.
  auto clip = eng::AnimationClip::Create("correndo", eng::WrapMode::Loop);
  // One full stride of 0.6 seconds, keyed at 0, 0.15, 0.3, 0.45 and 0.6. The fifth key repeats the
  // first, so the loop closes without a jump.
  const float T = 0.6f;
  for (int k = 0; k <= 4; ++k) {
    float t = T * k / 4.0f;
    // A sine sampled at quarter cycles: 0, 1, 0, -1, 0.
    float s = (k % 4 == 0) ? 0.0f : (k == 1 ? 1.0f : (k == 2 ? 0.0f : -1.0f));
    // The hips rise by 0.08 at the odd keys, the two extremes of the leg swing. Position keys
    // replace the local position, so the resting height 0.95 has to be repeated here.
    clip->AddPositionKey("Quadril", t, {0, 0.95f + (k % 2 ? 0.08f : 0.0f), 0});
    clip->AddEulerKey("Quadril", t, {0, s * 8.0f, 0});
    // The torso leans forward by 10 degrees and twists against the hips: at s = 1 they yaw by 8
    // and it yaws by -10.
    clip->AddEulerKey("Tronco", t, {10, -s * 10.0f, 0});
    // At s = 1 PernaE is at -40 and BracoE at 45, so the arm and leg of one side swing opposite
    // ways.
    clip->AddEulerKey("PernaE", t, {-s * 40.0f, 0, 0});
    clip->AddEulerKey("PernaD", t, {s * 40.0f, 0, 0});
    // A shin is nearly straight, at 10 degrees, only at its own leg's forward extreme. At s = 0
    // neither test holds, so both knees are bent by 55.
    clip->AddEulerKey("CanelaE", t, {s > 0 ? 10.0f : 55.0f, 0, 0});
    clip->AddEulerKey("CanelaD", t, {s < 0 ? 10.0f : 55.0f, 0, 0});
    clip->AddEulerKey("BracoE", t, {s * 45.0f, 0, 0});
    clip->AddEulerKey("BracoD", t, {-s * 45.0f, 0, 0});
    // Held constant: the elbows stay bent through the whole stride.
    clip->AddEulerKey("AntebracoE", t, {-60.0f, 0, 0});
    clip->AddEulerKey("AntebracoD", t, {-60.0f, 0, 0});
  }
  auto* anim = root->AddComponent<eng::Animation>();
  // Play looks the clip up by name, so it is added first.
  anim->AddClip(clip);
  anim->Play("correndo");
  auto* shadow = hips->AddComponent<eng::BlobShadow>();
  shadow->radius = 0.7f;
  return root;
}

void Build() {
  eng::RenderSettings::fog = true;
  // Fog and camera background share one colour, so distant props fade into the sky instead of
  // standing out against it.
  eng::RenderSettings::fogColor = kSky;
  eng::RenderSettings::fogMode = eng::FogMode::Linear;
  eng::RenderSettings::fogStartDistance = 18.0f;
  // Fog is complete at 75, well inside the far plane at 120, which hides the cut where geometry is
  // clipped.
  eng::RenderSettings::fogEndDistance = 75.0f;
  eng::RenderSettings::ambientLight = Color(0.55f, 0.58f, 0.66f);

  GameObject* camGo = GameObject::Create("Main Camera");
  camGo->SetTag("MainCamera");
  auto* cam = camGo->AddComponent<eng::Camera>();
  cam->backgroundColor = kSky;
  cam->fieldOfView = 60.0f;
  cam->farClipPlane = 120.0f;
  // Behind the runner, who stands at the origin, and looking along the track past him.
  camGo->transform()->SetPosition({-5.5f, 3.4f, 0.0f});
  camGo->transform()->LookAt({4.0f, 1.4f, 0.0f});

  GameObject* sun = GameObject::Create("Sol");
  auto* light = sun->AddComponent<eng::Light>();
  light->color = Color(1.0f, 0.93f, 0.8f);
  light->intensity = 0.75f;
  sun->transform()->SetRotation(Quaternion::LookRotation(eng::Light::DefaultDirection()));

  // Ground: cobbled track between two sandy verges, batched into one draw per material.
  GameObject* ground = GameObject::Create("Chao");
  // 160 long and centred at x = 70, so the ground runs from -10, behind the camera, to 150.
  Prop("Pista", Mesh::Plane(160.0f, 5.0f, 32, 3, kCobble), {70.0f, 0, 0}, 0, ground->transform());
  // The verge also runs under the track; lying 0.02 lower keeps the two planes from flickering
  // where they overlap.
  Prop("Borda", Mesh::Plane(160.0f, 40.0f, 16, 6, Color::Hex(0xE6D7AE)), {70.0f, -0.02f, 0}, 0, ground->transform());
  // Scattered by arithmetic, not at random, so each run looks the same. The sideways factor cycles
  // through -2, 0, 2, -1, 1, giving offsets up to 1.8, within the track's half width of 2.5.
  for (int i = 0; i < 40; ++i)
    Prop("Pedra", Mesh::Box({0.5f, 0.08f, 0.4f}, Color::Hex(0xC9B385)),
         {i * 3.7f - 4.0f, 0.02f, ((i * 7) % 5 - 2) * 0.9f}, static_cast<float>(i * 37 % 90), ground->transform());
  // Combines the children the ground has at this moment, so it has to follow the last Prop placed
  // under it.
  eng::StaticBatching::Combine(ground);

  GameObject* street = GameObject::Create("Rua");
  // Built once and shared by all ten houses; the ten palms share theirs too.
  auto house = HouseMesh();
  auto palm = PalmMesh();
  // Each side repeats every 14 units, with the second side's houses shifted by 7, so houses and
  // gaps alternate across the track.
  for (int i = 0; i < 5; ++i) {
    Prop("Casa", house, {4.0f + i * 14.0f, 0, 6.5f}, 180.0f, street->transform());
    Prop("Casa", house, {11.0f + i * 14.0f, 0, -6.5f}, 0.0f, street->transform());
    Prop("Palmeira", palm, {9.0f + i * 14.0f, 0, 4.2f}, i * 50.0f, street->transform());
    Prop("Palmeira", palm, {2.0f + i * 14.0f, 0, -4.2f}, i * 70.0f, street->transform());
  }
  Prop("Carroca", CartMesh(), {7.0f, 0, -3.2f}, 20.0f);

  // Coins: one shared mesh and material, so the whole row is a single instanced draw.
  auto coinMesh = Mesh::Merge({{Mesh::Cylinder(0.4f, 0.1f, 16, kGold), At({}, {90, 0, 0})},
                               {Mesh::Cylinder(0.26f, 0.12f, 16, Color::Hex(0xFFDD55)), At({}, {90, 0, 0})}});
  // Separate from Lit() because the emission set on it would otherwise light up every prop.
  auto coinMat = eng::Material::Create(eng::ShaderKind::Lit, Color::white(), "Moeda");
  coinMat->emission = Color(0.18f, 0.12f, 0.0f);
  for (int lane = -1; lane <= 1; ++lane)
    for (int i = 0; i < 15; ++i) {
      GameObject* c = GameObject::Create("Moeda");
      c->transform()->SetPosition({3.0f + i * 2.5f, 1.0f, lane * 1.5f});
      // Neighbours start 12 degrees apart and all spin at the same speed, so the offset lasts and
      // a wave seems to run along the row.
      c->transform()->SetEulerAngles({0, i * 12.0f, 0});
      eng::AddMesh(c, coinMesh, coinMat);
      c->AddComponent<DemoSpin>();
    }

  // An emerald gem that glows, to check the unlit emission path.
  auto gem = eng::Material::Create(eng::ShaderKind::Lit, Color::Hex(0x2EE59D), "Esmeralda");
  gem->emission = Color(0.05f, 0.35f, 0.2f);
  // The mesh is white so that the green comes from the material alone. Prop gives it the shared
  // material, which is then swapped for the gem's own.
  GameObject* em = Prop("Esmeralda", Mesh::Sphere(0.45f, 6, 3, Color::white()), {5.0f, 1.4f, 3.0f});
  em->GetComponent<eng::MeshRenderer>()->SetSharedMaterial(gem);
  em->AddComponent<DemoSpin>()->degreesPerSecond = 90.0f;

  GameObject* spark = GameObject::Create("Rastro");
  auto* orbit = spark->AddComponent<DemoOrbit>();
  orbit->centre = {2.0f, 2.6f, 0.0f};
  auto* trail = spark->AddComponent<eng::TrailRenderer>();
  // With a lap of about 2.5 seconds, 0.8 seconds of trail covers nearly a third of the loop.
  trail->time = 0.8f;
  trail->startWidth = 0.35f;
  trail->startColor = Color::Hex(0xFFB347);
  // Zero alpha at the far end makes the trail fade out instead of stopping at an edge.
  trail->endColor = Color::Hex(0xFF5E3A, 0.0f);
  eng::AddMesh(spark, Mesh::Sphere(0.18f, 6, 4, Color::Hex(0xFFE08A)), Lit());

  GameObject* fountain = GameObject::Create("Fonte");
  fountain->transform()->SetPosition({6.0f, 0.2f, 2.6f});
  auto* ps = fountain->AddComponent<eng::ParticleSystem>();
  // With a lifetime of 1.2 seconds, 40 per second settles at about 48 sparkles alive.
  ps->emissionRate = 40.0f;
  ps->startSpeed = 4.5f;
  ps->startSize = 0.22f;
  ps->startLifetime = 1.2f;
  ps->gravityModifier = 0.6f;
  ps->startColor = Color::Hex(0xFFF176);
  ps->endColor = Color::Hex(0xFF7043, 0.0f);
  // An initial burst, so the fountain doesn't begin empty.
  ps->Emit(20);

  Runner({0.0f, 0.0f, 0.0f});
}

}  // namespace

// Only registers the builder under its name; nothing is created until the scene runs it.
void RegisterRenderDemo() {
  eng::Engine::Get().RegisterScene("demo-render", [] { Build(); });
}

}  // namespace game
