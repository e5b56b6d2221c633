#include "game/modeling/ModeloFanaticos.h"

#include <string>

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/modeling/Modelagem.h"
#include "game/modeling/Paleta.h"

namespace game {

using namespace eng;
using M = Modelagem;
namespace P = Paleta;

namespace {

constexpr int kFas = 7;
const Color kCamisas[kFas] = {Color::Hex(0xFFD23F), Color::Hex(0x2FBF5B), Color::Hex(0xE8463C), Color::Hex(0x2F8FE8),
                              Color::Hex(0xFF7A1A), Color::Hex(0xC04BE0), Color::Hex(0x23C4C4)};
const Vector3 kLugares[kFas] = {{0, 0, 0},         {-1.3f, 0, -1.3f}, {-1.1f, 0, 1.4f}, {-2.6f, 0, 0.2f},
                                {-2.4f, 0, -2.3f}, {-2.7f, 0, 2.4f},  {-3.8f, 0, -0.9f}};

std::shared_ptr<Mesh> Corpo(int i) {
  return M::Fundir("fa/corpo" + std::to_string(i), [i] {
    const Color pele = i % 3 == 0 ? P::kPele : (i % 3 == 1 ? Color::Hex(0xA8704A) : Color::Hex(0xF0C8A0));
    return std::vector<Mesh::Part>{
        M::P(Mesh::Box({0.5f, 0.6f, 0.32f}, kCamisas[i]), {0, 1.05f, 0}),
        M::P(Mesh::Box({0.46f, 0.25f, 0.3f}, Color::Hex(0x3A3F5C)), {0, 0.66f, 0}),
        M::P(Mesh::Box({0.17f, 0.55f, 0.2f}, Color::Hex(0x3A3F5C)), {-0.12f, 0.3f, 0}),
        M::P(Mesh::Box({0.17f, 0.55f, 0.2f}, Color::Hex(0x3A3F5C)), {0.12f, 0.3f, 0}),
        M::P(Mesh::Sphere(0.24f, 8, 6, pele), {0, 1.6f, 0}),
        M::P(Mesh::Sphere(0.25f, 8, 4, i % 2 ? P::kCabelo : Color::Hex(0x6B3B1F)), {0, 1.7f, -0.04f}, {}, {1, 0.6f, 1}),
        M::P(Mesh::Box({0.42f, 0.06f, 0.05f}, Color::white()), {0, 1.2f, 0.165f}),
    };
  });
}

std::shared_ptr<Mesh> Braco(int i) {
  return M::Fundir("fa/braco" + std::to_string(i), [i] {
    return std::vector<Mesh::Part>{
        M::P(Mesh::Box({0.14f, 0.45f, 0.14f}, kCamisas[i]), {0, 0.2f, 0}),
        M::P(Mesh::Sphere(0.09f, 6, 4, P::kPele), {0, 0.47f, 0}),
    };
  });
}

// Every fan waves both arms above the head and bobs, each a little out of step.
std::shared_ptr<AnimationClip> ClipTorcendo() {
  auto c = AnimationClip::Create("torcendo", WrapMode::Loop);
  const float T = 0.6f;
  for (int f = 0; f < kFas; ++f) {
    const std::string base = "Fa" + std::to_string(f);
    for (int k = 0; k <= 4; ++k) {
      float t = k / 4.0f;
      float fase = t * 2 * Mathf::PI + f * 1.3f;
      float s = std::sin(fase);
      c->AddEulerKey(base + "/BracoE", t * T, {0, 0, 40 + 25 * s});
      c->AddEulerKey(base + "/BracoD", t * T, {0, 0, -40 + 25 * s});
      c->AddPositionKey(base, t * T, kLugares[f] + Vector3{0, 0.12f * std::fabs(std::cos(fase)), 0});
      c->AddEulerKey(base, t * T, {6 * s, 90, 0});
    }
  }
  return c;
}

}  // namespace

GameObject* ModeloFanaticos::Construir() {
  GameObject* raiz = GameObject::Create("Fanaticos");
  GameObject* malha = M::Vazio(raiz, kMalha);
  for (int i = 0; i < kFas; ++i) {
    GameObject* fa = M::Peca(malha, "Fa" + std::to_string(i), Corpo(i), kLugares[i], {0, 90, 0});
    M::Peca(fa, "BracoE", Braco(i), {-0.3f, 1.3f, 0}, {0, 0, 40});
    M::Peca(fa, "BracoD", Braco(i), {0.3f, 1.3f, 0}, {0, 0, -40});
  }
  static auto clip = ClipTorcendo();
  auto* anim = malha->AddComponent<Animation>();
  anim->AddClip(clip);
  anim->defaultClip = "torcendo";
  anim->playAutomatically = true;

  GameObject* poeira = M::Vazio(raiz, kPoeira, {-1.5f, 0.2f, 0}, {0, 0, 60});
  auto* ps = poeira->AddComponent<ParticleSystem>();
  ps->startLifetime = 1.4f;
  ps->startSpeed = 2.5f;
  ps->startSize = 0.7f;
  ps->endSizeFactor = 2.6f;
  ps->startColor = Color::Hex(0xE8D3A8, 0.75f);
  ps->endColor = Color::Hex(0xE8D3A8, 0.0f);
  ps->emissionRate = 30.0f;
  ps->spreadAngle = 60.0f;
  ps->gravityModifier = -0.05f;
  ps->maxParticles = 60;
  ps->SetSharedMaterial(M::Halo());
  ps->particleMesh = M::Cache("fa/poeira", [] { return Mesh::Sphere(0.5f, 6, 4, Color::white()); });
  return raiz;
}

}  // namespace game
