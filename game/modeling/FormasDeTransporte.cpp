#include "game/modeling/FormasDeTransporte.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "game/modeling/Modelagem.h"
#include "game/modeling/Paleta.h"

namespace game {

using namespace eng;
using Forma = DescricaoTransporte::Forma;
using enum DescricaoTransporte::Extra;
using M = Modelagem;

namespace {

std::string Chave(const DescricaoTransporte& d, const char* parte) {
  return std::string("transporte/") + d.prefab + "/" + parte;
}

std::shared_ptr<Mesh> Fundir(const DescricaoTransporte& d, const char* parte,
                             const std::function<std::vector<Mesh::Part>()>& f) {
  return M::Fundir(Chave(d, parte), f);
}

Color Tom(const Color& c, float f) { return M::Tom(c, f); }

std::shared_ptr<Material> MaterialBrilho() { return M::Brilho(); }

// --- parts every ride carries ---------------------------------------------------------------

// The burst left where the ride was lost: inactive until the controller sets it off.
void Explosao(GameObject* raiz, const DescricaoTransporte& d, Vector3 pos) {
  GameObject* e = M::Vazio(raiz, "Explosao", pos);
  auto* ps = e->AddComponent<ParticleSystem>();
  ps->loop = false;
  ps->duration = 0.12f;
  ps->emissionRate = 420.0f;
  ps->startLifetime = 0.7f;
  ps->startSpeed = 6.0f;
  ps->randomSpeed = 0.6f;
  ps->spreadAngle = 85.0f;
  ps->startSize = 0.38f;
  ps->endSizeFactor = 2.2f;
  ps->startColor = d.explosao.WithAlpha(0.95f);
  ps->endColor = Tom(d.explosao, 0.5f).WithAlpha(0.0f);
  ps->gravityModifier = 0.15f;
  ps->maxParticles = 80;
  ps->SetSharedMaterial(M::Halo());
  ps->particleMesh = M::Cache("transporte/explosao", [] { return Mesh::Sphere(0.5f, 6, 4, Color::white()); });
  auto* src = e->AddComponent<AudioSource>();
  src->SetPlayOnAwake(false);
  src->SetClip(AudioClip::Load("Audio/Transportes/explosao"));
  e->SetActive(false);
}

// The model's own looping sound; the controller starts it and sets its volume.
void Som(GameObject& g, const char* clip) {
  auto* src = g.AddComponent<AudioSource>();
  src->SetPlayOnAwake(false);
  src->SetLoop(true);
  src->SetClip(AudioClip::Load(clip));
}

Animation* Animacao(GameObject& g, std::vector<std::shared_ptr<AnimationClip>> clips, const char* padrao) {
  auto* a = g.AddComponent<Animation>();
  for (auto& c : clips) a->AddClip(std::move(c));
  a->defaultClip = padrao;
  a->playAutomatically = true;
  return a;
}

// --- camel ------------------------------------------------------------------------------------
// Front +z, feet on y 0. The saddle joint sits on the hump, where the rider is moved to.

constexpr Vector3 kJuntaCorpo{0, 1.35f, 0};
constexpr Vector3 kPernas[4] = {
    {0.3f, 1.15f, 0.55f}, {-0.3f, 1.15f, 0.55f}, {0.3f, 1.15f, -0.72f}, {-0.3f, 1.15f, -0.72f}};
const char* const kNomesPernas[4] = {"PernaFD", "PernaFE", "PernaTD", "PernaTE"};

std::shared_ptr<AnimationClip> ClipCamelo(const char* nome, bool correndo, bool pulo) {
  auto c = AnimationClip::Create(nome, pulo ? WrapMode::ClampForever : WrapMode::Loop);
  const float T = pulo ? 0.3f : (correndo ? 1.0f : 2.4f);
  const int n = pulo ? 2 : 8;
  for (int i = 0; i <= n; ++i) {
    const float f = static_cast<float>(i) / n, t = f * T;
    const float a = f * 4.0f * Mathf::PI;  // two strides per loop
    if (pulo) {
      const float k = f;
      c->AddEulerKey("PernaFD", t, {-55 * k, 0, 0});
      c->AddEulerKey("PernaFE", t, {-45 * k, 0, 0});
      c->AddEulerKey("PernaTD", t, {50 * k, 0, 0});
      c->AddEulerKey("PernaTE", t, {40 * k, 0, 0});
      c->AddEulerKey("Skeleton_Joint (1)/Skeleton_Joint (2)", t, {-18 * k, 0, 0});
      c->AddEulerKey("Skeleton_Joint (1)", t, {-8 * k, 0, 0});
      continue;
    }
    if (!correndo) {
      const float s = std::sin(f * 2 * Mathf::PI);
      c->AddPositionKey("Skeleton_Joint (1)", t, kJuntaCorpo + Vector3{0, 0.015f * s, 0});
      c->AddEulerKey("Skeleton_Joint (1)/Skeleton_Joint (2)", t, {4 * s, 3 * s, 0});
      c->AddEulerKey("Skeleton_Joint (1)/Skeleton_Joint (4)", t, {10 * s, 0, 0});
      for (const char* p : kNomesPernas) c->AddEulerKey(p, t, {});
      continue;
    }
    const float s = std::sin(a), b = std::fabs(std::cos(a * 0.5f));
    c->AddPositionKey("Skeleton_Joint (1)", t, kJuntaCorpo + Vector3{0, 0.09f * b - 0.03f, 0});
    c->AddEulerKey("Skeleton_Joint (1)", t, {3 * s, 0, 0});
    c->AddEulerKey("Skeleton_Joint (1)/Skeleton_Joint (2)", t, {-10 * s, 0, 0});
    c->AddEulerKey("Skeleton_Joint (1)/Skeleton_Joint (4)", t, {25 * s, 0, 10 * s});
    c->AddEulerKey("PernaFD", t, {38 * s, 0, 0});
    c->AddEulerKey("PernaFE", t, {38 * std::sin(a + 0.6f), 0, 0});
    c->AddEulerKey("PernaTD", t, {-34 * std::sin(a + 1.6f), 0, 0});
    c->AddEulerKey("PernaTE", t, {-34 * std::sin(a + 2.2f), 0, 0});
  }
  return c;
}

void Camelo(GameObject& g, const DescricaoTransporte& d) {
  const bool armadura = d.extras & ARMADURA, zumbi = d.extras & ZUMBI;
  const Color olho = zumbi ? Color::Hex(0xFF3B3B) : Color::Hex(0x1C1C24);
  GameObject* corpo = M::Peca(
      &g, "Skeleton_Joint (1)",
      Fundir(d, "corpo",
             [&] {
               std::vector<Mesh::Part> p = {
                   M::P(Mesh::Sphere(1.0f, 14, 10, d.corpo), {0, 0.08f, -0.1f}, {}, {0.55f, 0.5f, 1.0f}),
                   M::P(Mesh::Sphere(1.0f, 12, 8, Tom(d.corpo, 1.12f)), {0, -0.1f, -0.1f}, {}, {0.5f, 0.34f, 0.86f}),
                   // The one hump.
                   M::P(Mesh::Sphere(1.0f, 12, 8, Tom(d.corpo, 0.95f)), {0, 0.48f, -0.35f}, {}, {0.44f, 0.42f, 0.56f}),
               };
               if (armadura) {
                 for (float lado : {-1.0f, 1.0f})
                   p.push_back(
                       M::P(Mesh::Box({0.06f, 0.5f, 1.3f}, d.detalhe), {0.54f * lado, 0.02f, -0.1f}, {0, 0, 8 * lado}));
                 for (int i = 0; i < 4; ++i)
                   for (float lado : {-1.0f, 1.0f})
                     p.push_back(M::P(Mesh::Sphere(0.05f, 6, 4, Tom(d.detalhe, 1.3f)),
                                      {0.58f * lado, 0.18f, -0.62f + 0.36f * i}));
                 p.push_back(M::P(Mesh::Box({0.9f, 0.08f, 0.4f}, d.detalhe), {0, 0.35f, 0.55f}, {12, 0, 0}));
               }
               if (zumbi) {
                 p.push_back(M::P(Mesh::Sphere(0.2f, 8, 6, d.detalhe), {0.42f, 0.12f, 0.3f}, {}, {0.5f, 1, 1}));
                 p.push_back(M::P(Mesh::Sphere(0.25f, 8, 6, d.detalhe), {-0.4f, -0.05f, -0.5f}, {}, {0.5f, 1, 1.2f}));
                 // Bandages round the belly.
                 p.push_back(M::P(Mesh::Torus(0.5f, 0.05f, 14, 4, Color::Hex(0xE8E2CF)), {0, -0.02f, 0.2f}, {90, 0, 0},
                                  {1.08f, 1, 0.98f}));
                 p.push_back(M::P(Mesh::Box({0.04f, 0.12f, 0.3f}, Color::Hex(0x3A2A2A)), {0.55f, 0.1f, -0.2f}));
               }
               return p;
             }),
      kJuntaCorpo);
  GameObject* pescoco =
      M::Peca(corpo, "Skeleton_Joint (2)",
              Fundir(d, "pescoco",
                     [&] {
                       std::vector<Mesh::Part> p = {
                           M::P(Mesh::Capsule(0.17f, 1.05f, 10, 2, d.corpo), {0, 0.38f, 0.22f}, {35, 0, 0}),
                       };
                       if (armadura)
                         p.push_back(M::P(Mesh::Cylinder(0.2f, 0.5f, 8, d.detalhe), {0, 0.4f, 0.25f}, {35, 0, 0}));
                       return p;
                     }),
              {0, 0.22f, 0.78f});
  M::Peca(
      pescoco, "Skeleton_Joint (3)",
      Fundir(d, "cabeca",
             [&] {
               std::vector<Mesh::Part> p = {
                   M::P(Mesh::Sphere(1.0f, 12, 8, d.corpo), {0, 0, 0.12f}, {}, {0.24f, 0.23f, 0.42f}),
                   M::P(Mesh::Sphere(1.0f, 10, 6, Tom(d.corpo, 1.1f)), {0, -0.06f, 0.42f}, {}, {0.2f, 0.17f, 0.2f}),
                   M::P(Mesh::Sphere(0.05f, 6, 4, olho), {0.19f, 0.08f, 0.2f}),
                   M::P(Mesh::Sphere(0.05f, 6, 4, olho), {-0.19f, 0.08f, 0.2f}),
                   M::P(Mesh::Cone(0.06f, 0.16f, 6, Tom(d.corpo, 0.8f)), {0.14f, 0.22f, -0.05f}, {-20, 0, -25}),
                   M::P(Mesh::Cone(0.06f, 0.16f, 6, Tom(d.corpo, 0.8f)), {-0.14f, 0.22f, -0.05f}, {-20, 0, 25}),
                   M::P(Mesh::Sphere(0.025f, 5, 3, Color::Hex(0x3A2616)), {0.07f, -0.02f, 0.6f}),
                   M::P(Mesh::Sphere(0.025f, 5, 3, Color::Hex(0x3A2616)), {-0.07f, -0.02f, 0.6f}),
                   // The bridle.
                   M::P(Mesh::Torus(0.2f, 0.025f, 12, 4, d.destaque), {0, -0.04f, 0.34f}, {90, 0, 0},
                        {1.05f, 1, 0.95f}),
               };
               if (armadura)
                 p.push_back(M::P(Mesh::Sphere(1.0f, 10, 6, d.detalhe), {0, 0.1f, 0.08f}, {}, {0.27f, 0.17f, 0.36f}));
               if (zumbi)
                 p.push_back(
                     M::P(Mesh::Box({0.08f, 0.03f, 0.12f}, Color::Hex(0xE8E2CF)), {0.1f, 0.16f, 0.1f}, {0, 30, 10}));
               return p;
             }),
      {0, 0.86f, 0.52f});
  M::Peca(corpo, "Skeleton_Joint (4)",
          Fundir(d, "cauda",
                 [&] {
                   return std::vector<Mesh::Part>{
                       M::P(Mesh::Capsule(0.05f, 0.5f, 6, 2, d.corpo), {0, -0.22f, -0.05f}, {-20, 0, 0}),
                       M::P(Mesh::Sphere(0.09f, 6, 4, d.detalhe), {0, -0.48f, -0.12f}, {}, {1, 1.5f, 1}),
                   };
                 }),
          {0, 0.2f, -1.05f});
  // The saddle on the hump: a blanket with a fringe and a horn.
  M::Peca(corpo, "Skeleton_Joint (5)",
          Fundir(d, "sela",
                 [&] {
                   return std::vector<Mesh::Part>{
                       M::P(Mesh::Box({0.78f, 0.1f, 0.72f}, d.destaque), {0, -0.02f, 0}),
                       M::P(Mesh::Box({0.05f, 0.55f, 0.62f}, d.destaque), {0.42f, -0.28f, 0}, {0, 0, 10}),
                       M::P(Mesh::Box({0.05f, 0.55f, 0.62f}, d.destaque), {-0.42f, -0.28f, 0}, {0, 0, -10}),
                       M::P(Mesh::Box({0.06f, 0.06f, 0.64f}, Paleta::kOuro), {0.47f, -0.56f, 0}, {0, 0, 10}),
                       M::P(Mesh::Box({0.06f, 0.06f, 0.64f}, Paleta::kOuro), {-0.47f, -0.56f, 0}, {0, 0, -10}),
                       M::P(Mesh::Cylinder(0.05f, 0.22f, 8, Paleta::kMadeiraEscura), {0, 0.1f, 0.3f}),
                   };
                 }),
          {0, 0.9f, -0.35f});
  for (int i = 0; i < 4; ++i)
    M::Peca(&g, kNomesPernas[i],
            Fundir(d, "perna",
                   [&] {
                     return std::vector<Mesh::Part>{
                         M::P(Mesh::Capsule(0.14f, 0.62f, 8, 2, d.corpo), {0, -0.24f, 0}),
                         M::P(Mesh::Capsule(0.085f, 0.66f, 8, 2, Tom(d.corpo, 0.92f)), {0, -0.76f, 0}),
                         M::P(Mesh::Box({0.2f, 0.1f, 0.26f}, d.detalhe), {0, -1.1f, 0.03f}),
                     };
                   }),
            kPernas[i]);
  static const auto clips = [] {
    return std::vector<std::shared_ptr<AnimationClip>>{
        ClipCamelo("parado", false, false), ClipCamelo("correndo", true, false), ClipCamelo("pulo", false, true)};
  }();
  Animacao(g, clips, "parado");
  Som(g, "Audio/Transportes/camelo_passo_1");
  g.GetComponent<AudioSource>()->SetLoop(false);
  Explosao(&g, d, {0, 1.4f, 0});
}

// --- rocket kibbeh and dragon -------------------------------------------------------------
// A torpedo along +z centred on the origin, two flames at the back.

GameObject* Chama(GameObject* raiz, const char* nome, Vector3 pos, const DescricaoTransporte& d) {
  GameObject* f = M::Vazio(raiz, nome, pos);
  auto* tr = f->AddComponent<TrailRenderer>();
  tr->time = 0.28f;
  tr->startWidth = 0.3f;
  tr->endWidth = 0.02f;
  tr->startColor = Color::Hex(0xFFE08A);
  tr->endColor = Color::Hex(0xFF4A1F, 0.0f);
  tr->emitting = false;
  tr->SetSharedMaterial(M::Halo());
  // A small pilot flame that always burns, so the ride reads as rocket-powered.
  M::Peca(f, "chama",
          Fundir(d, "chama",
                 [] {
                   return std::vector<Mesh::Part>{
                       M::P(Mesh::Cone(0.1f, 0.34f, 8, Color::Hex(0xFFB13B)), {0, 0, -0.12f}, {-90, 0, 0}),
                       M::P(Mesh::Cone(0.05f, 0.2f, 6, Color::Hex(0xFFF1B0)), {0, 0, -0.06f}, {-90, 0, 0}),
                   };
                 }),
          {}, {}, MaterialBrilho());
  return f;
}

std::shared_ptr<AnimationClip> ClipAsas() {
  auto c = AnimationClip::Create("voando", WrapMode::Loop);
  for (int i = 0; i <= 6; ++i) {
    const float f = i / 6.0f, s = std::sin(f * 2 * Mathf::PI);
    c->AddEulerKey("AsaD", f * 0.8f, {0, 0, -25 * s - 8});
    c->AddEulerKey("AsaE", f * 0.8f, {0, 0, 25 * s + 8});
  }
  return c;
}

void Foguete(GameObject& g, const DescricaoTransporte& d) {
  const bool dragao = d.extras & DRAGAO;
  M::Peca(&g, "corpo", Fundir(d, "corpo", [&] {
    std::vector<Mesh::Part> p = {
        M::P(Mesh::Sphere(0.4f, 14, 10, d.corpo), {0, 0, 0}, {}, {1.0f, 0.85f, 2.1f}),
    };
    if (!dragao) {
      // Fried crust: darker bumps and the two pointed ends of a kibbeh.
      p.push_back(M::P(Mesh::Cone(0.2f, 0.4f, 10, d.corpo), {0, 0, 0.86f}, {90, 0, 0}));
      p.push_back(M::P(Mesh::Cone(0.22f, 0.3f, 10, d.corpo), {0, 0, -0.84f}, {-90, 0, 0}, {1, 1, 1}));
      const Vector3 bolhas[] = {{0.25f, 0.18f, 0.4f},   {-0.28f, 0.12f, -0.2f}, {0.3f, -0.1f, -0.5f},
                                {-0.2f, -0.22f, 0.55f}, {0.12f, 0.28f, -0.45f}, {-0.33f, 0.0f, 0.2f},
                                {0.34f, 0.02f, 0.05f},  {0.0f, -0.32f, -0.1f}};
      for (const Vector3& b : bolhas) p.push_back(M::P(Mesh::Sphere(0.06f, 6, 4, d.detalhe), b));
      // Racing stripes, fins and the nozzles of its rockets.
      for (float lado : {-1.0f, 1.0f}) {
        p.push_back(M::P(Mesh::Box({0.02f, 0.07f, 1.2f}, d.destaque), {0.39f * lado, 0.04f, 0.0f}));
        p.push_back(
            M::P(Mesh::Box({0.04f, 0.3f, 0.34f}, d.destaque), {0.33f * lado, -0.14f, -0.66f}, {0, 0, -55 * lado}));
        p.push_back(M::P(Mesh::Cylinder(0.12f, 0.3f, 10, Paleta::kFerro), {0.17f * lado, -0.06f, -0.86f}, {90, 0, 0}));
      }
      p.push_back(M::P(Mesh::Box({0.04f, 0.34f, 0.34f}, d.destaque), {0, 0.34f, -0.66f}, {-20, 0, 0}));
      // The handlebar the rider holds.
      p.push_back(M::P(Mesh::Cylinder(0.03f, 0.6f, 6, Paleta::kPrata), {0, 0.42f, 0.46f}, {0, 0, 90}));
      p.push_back(M::P(Mesh::Cylinder(0.03f, 0.14f, 6, Paleta::kPrata), {0, 0.36f, 0.46f}));
      for (float lado : {-1.0f, 1.0f})
        p.push_back(
            M::P(Mesh::Cylinder(0.045f, 0.14f, 6, Color::Hex(0x1C1C24)), {0.3f * lado, 0.42f, 0.46f}, {0, 0, 90}));
    } else {
      // Belly scales, a horned head, a back of spikes and a tail.
      p.push_back(M::P(Mesh::Sphere(0.36f, 12, 8, d.detalhe), {0, -0.1f, 0.05f}, {}, {0.9f, 0.65f, 1.9f}));
      p.push_back(M::P(Mesh::Sphere(0.3f, 12, 8, d.corpo), {0, 0.22f, 0.95f}, {}, {1.0f, 0.9f, 1.15f}));
      p.push_back(M::P(Mesh::Box({0.32f, 0.2f, 0.4f}, d.corpo), {0, 0.14f, 1.28f}, {8, 0, 0}));
      p.push_back(M::P(Mesh::Box({0.28f, 0.06f, 0.36f}, d.detalhe), {0, 0.02f, 1.28f}, {8, 0, 0}));
      for (float lado : {-1.0f, 1.0f}) {
        p.push_back(M::P(Mesh::Cone(0.06f, 0.34f, 6, Color::Hex(0xF2E1B8)), {0.14f * lado, 0.48f, 0.82f},
                         {-35, 0, -15 * lado}));
        p.push_back(M::P(Mesh::Sphere(0.06f, 6, 4, Color::Hex(0xFFE23F)), {0.17f * lado, 0.3f, 1.12f}));
        p.push_back(M::P(Mesh::Sphere(0.03f, 5, 3, Color::Hex(0x1C1C24)), {0.2f * lado, 0.31f, 1.15f}));
        p.push_back(M::P(Mesh::Sphere(0.03f, 5, 3, Color::Hex(0x1C1C24)), {0.07f * lado, 0.2f, 1.48f}));
      }
      for (int i = 0; i < 5; ++i)
        p.push_back(
            M::P(Mesh::Cone(0.07f, 0.22f, 5, d.destaque), {0, 0.34f - 0.02f * i, 0.35f - 0.3f * i}, {-20, 0, 0}));
      for (int i = 0; i < 4; ++i)
        p.push_back(M::P(Mesh::Sphere(0.2f - 0.04f * i, 8, 6, d.corpo), {0, 0.02f * i, -0.85f - 0.28f * i}, {},
                         {1, 0.8f, 1.4f}));
      p.push_back(M::P(Mesh::Cone(0.12f, 0.3f, 4, d.destaque), {0, 0.08f, -1.95f}, {-90, 0, 0}));
    }
    return p;
  }));
  if (dragao) {
    for (float lado : {-1.0f, 1.0f}) {
      GameObject* asa = M::Vazio(&g, lado > 0 ? "AsaD" : "AsaE", {0.3f * lado, 0.22f, 0.05f});
      M::Peca(
          asa, "membrana", Fundir(d, lado > 0 ? "asaD" : "asaE", [&] {
            return std::vector<Mesh::Part>{
                M::P(Mesh::Box({1.1f, 0.05f, 0.12f}, d.corpo), {0.55f * lado, 0.1f, 0.2f}, {0, 0, 10 * lado}),
                M::P(Mesh::Box({1.0f, 0.03f, 0.7f}, d.destaque), {0.5f * lado, 0.06f, -0.15f},
                     {0, -12 * lado, 10 * lado}),
                M::P(Mesh::Cone(0.05f, 0.18f, 5, Color::Hex(0xF2E1B8)), {1.1f * lado, 0.2f, 0.24f}, {0, 0, -90 * lado}),
            };
          }));
    }
    static const auto clips = [] { return std::vector<std::shared_ptr<AnimationClip>>{ClipAsas()}; }();
    Animacao(g, clips, "voando");
    Chama(&g, "fogo1", {0.95f, 0.3f, -0.4f}, d);
    Chama(&g, "fogo2", {-0.95f, 0.3f, -0.4f}, d);
  } else {
    Chama(&g, "fogo1", {0.17f, -0.06f, -1.02f}, d);
    Chama(&g, "fogo2", {-0.17f, -0.06f, -1.02f}, d);
  }
  Som(g, "Audio/Transportes/quibe_motor");
  Explosao(&g, d, {});
}

// --- cloud and esfiha ----------------------------------------------------------------------------
// Its top just under the origin, where the rider kneels.

void Nuvem(GameObject& g, const DescricaoTransporte& d) {
  const bool esfiha = d.extras & ESFIHA;
  M::Peca(&g, "nuvem", Fundir(d, "corpo", [&] {
    std::vector<Mesh::Part> p;
    if (esfiha) {
      // An open triangular esfiha: dough, a raised rim, the meat topping with parsley and tomato.
      p.push_back(M::P(Mesh::Cylinder(1.0f, 0.16f, 3, d.corpo), {0, -0.14f, 0}, {0, 90, 0}));
      p.push_back(M::P(Mesh::Cylinder(1.02f, 0.06f, 3, Tom(d.corpo, 0.8f)), {0, -0.24f, 0}, {0, 90, 0}));
      p.push_back(M::P(Mesh::Torus(0.86f, 0.09f, 3, 6, Tom(d.corpo, 0.9f)), {0, -0.05f, 0}, {0, 90, 0}));
      p.push_back(M::P(Mesh::Cylinder(0.76f, 0.05f, 3, d.detalhe), {0, -0.04f, 0}, {0, 90, 0}));
      const Vector3 pedacos[] = {{0.2f, -0.01f, 0.1f},  {-0.25f, -0.01f, -0.15f}, {0.05f, -0.01f, -0.35f},
                                 {-0.1f, -0.01f, 0.3f}, {0.35f, -0.01f, -0.2f},   {-0.4f, -0.01f, 0.05f},
                                 {0.1f, -0.01f, 0.5f},  {0.0f, -0.01f, -0.05f}};
      for (size_t i = 0; i < std::size(pedacos); ++i)
        p.push_back(M::P(Mesh::Box({0.08f, 0.03f, 0.05f}, i % 2 ? Paleta::kPalmeira : Color::Hex(0xE0453A)), pedacos[i],
                         {0, 37.0f * static_cast<float>(i), 0}));
    } else {
      struct Bola {
        Vector3 c;
        float r;
      };
      const Bola bolas[] = {{{0, -0.3f, 0}, 0.5f},
                            {{0.55f, -0.28f, 0.3f}, 0.36f},
                            {{-0.55f, -0.28f, 0.25f}, 0.38f},
                            {{0, -0.24f, -0.62f}, 0.42f},
                            {{0.3f, -0.2f, 0.62f}, 0.32f},
                            {{-0.35f, -0.2f, 0.6f}, 0.3f},
                            {{0.5f, -0.32f, -0.45f}, 0.34f},
                            {{-0.5f, -0.34f, -0.42f}, 0.36f},
                            {{0.72f, -0.05f, -0.05f}, 0.26f},
                            {{-0.72f, -0.05f, -0.1f}, 0.27f},
                            {{0.0f, -0.12f, -0.95f}, 0.24f}};
      for (const Bola& b : bolas) {
        p.push_back(M::P(Mesh::Sphere(b.r, 12, 8, d.corpo), b.c, {}, {1.25f, 0.8f, 1.15f}));
        p.push_back(
            M::P(Mesh::Sphere(b.r * 0.9f, 10, 6, d.detalhe), b.c + Vector3{0, -b.r * 0.3f, 0}, {}, {1.2f, 0.6f, 1.1f}));
      }
    }
    return p;
  }));
  GameObject* brilho = M::Peca(&g, "Brilho",
                               Fundir(d, "brilho",
                                      [&] {
                                        return std::vector<Mesh::Part>{
                                            M::P(Mesh::Sphere(1.0f, 14, 8, d.destaque.WithAlpha(0.22f)), {0, -0.2f, 0},
                                                 {}, {1.35f, 0.55f, 1.45f}),
                                        };
                                      }),
                               {}, {}, M::Halo());
  auto* brilhos = brilho->AddComponent<ParticleSystem>();
  brilhos->emissionRate = 14.0f;
  brilhos->startLifetime = 0.8f;
  brilhos->startSpeed = 0.6f;
  brilhos->spreadAngle = 70.0f;
  brilhos->startSize = 0.09f;
  brilhos->startColor = Tom(d.destaque, 1.1f);
  brilhos->endColor = d.destaque.WithAlpha(0.0f);
  brilhos->maxParticles = 24;
  brilhos->SetSharedMaterial(MaterialBrilho());
  auto* som = brilho->AddComponent<AudioSource>();
  som->SetPlayOnAwake(false);
  som->SetClip(AudioClip::Load("Audio/Transportes/nuvem_brilho"));
  Som(g, "Audio/Transportes/tapete_vento");
  Explosao(&g, d, {0, -0.2f, 0});
}

// --- hoverboard -----------------------------------------------------------------------------------
// Deck top just under the origin; a glowing underside and two thrusters.

std::shared_ptr<AnimationClip> ClipFlutuar(const char* raiz) {
  auto c = AnimationClip::Create("flutuando", WrapMode::Loop);
  for (int i = 0; i <= 4; ++i) {
    const float f = i / 4.0f, s = std::sin(f * 2 * Mathf::PI);
    c->AddPositionKey(raiz, f * 1.6f, {0, 0.06f * s, 0});
    c->AddEulerKey(raiz, f * 1.6f, {2 * s, 0, 3 * s});
  }
  return c;
}

void Prancha(GameObject& g, const DescricaoTransporte& d) {
  GameObject* deck = M::Peca(&g, "prancha", Fundir(d, "deck", [&] {
    std::vector<Mesh::Part> p = {
        M::P(Mesh::Box({0.62f, 0.07f, 1.4f}, d.corpo), {0, -0.1f, 0}),
        M::P(Mesh::Cylinder(0.31f, 0.07f, 14, d.corpo), {0, -0.1f, 0.7f}),
        M::P(Mesh::Cylinder(0.31f, 0.07f, 14, d.corpo), {0, -0.1f, -0.7f}),
        M::P(Mesh::Box({0.64f, 0.03f, 1.42f}, d.detalhe), {0, -0.15f, 0}),
        M::P(Mesh::Box({0.12f, 0.075f, 1.9f}, Color::white()), {0, -0.098f, 0}),
        M::P(Mesh::Box({0.5f, 0.075f, 0.08f}, d.detalhe), {0, -0.097f, 0.45f}),
        M::P(Mesh::Box({0.5f, 0.075f, 0.08f}, d.detalhe), {0, -0.097f, -0.45f}),
    };
    for (float z : {-0.55f, 0.55f})
      for (float x : {-0.18f, 0.18f}) p.push_back(M::P(Mesh::Cylinder(0.1f, 0.12f, 10, d.detalhe), {x, -0.22f, z}));
    return p;
  }));
  M::Peca(deck, "Brilho",
          Fundir(d, "brilho",
                 [&] {
                   std::vector<Mesh::Part> p = {M::P(Mesh::Box({0.48f, 0.02f, 1.5f}, d.destaque), {0, -0.175f, 0})};
                   for (float z : {-0.55f, 0.55f})
                     for (float x : {-0.18f, 0.18f})
                       p.push_back(M::P(Mesh::Cylinder(0.08f, 0.02f, 10, Color::white()), {x, -0.285f, z}));
                   return p;
                 }),
          {}, {}, MaterialBrilho());
  M::Peca(deck, "halo",
          Fundir(d, "halo",
                 [&] {
                   return std::vector<Mesh::Part>{M::P(Mesh::Sphere(1.0f, 12, 6, d.destaque.WithAlpha(0.25f)),
                                                       {0, -0.3f, 0}, {}, {0.55f, 0.12f, 1.2f})};
                 }),
          {}, {}, M::Halo());
  static const auto clips = [] { return std::vector<std::shared_ptr<AnimationClip>>{ClipFlutuar("prancha")}; }();
  Animacao(g, clips, "flutuando");
  Som(g, "Audio/Transportes/hoverboard_zumbido");
  Explosao(&g, d, {0, -0.1f, 0});
}

// --- flying carpets -------------------------------------------------------------------------------
// Strips across the run that wave one after another; the rider kneels in the middle.

std::shared_ptr<AnimationClip> ClipVoando(int n, float comprimento) {
  auto c = AnimationClip::Create("voando", WrapMode::Loop);
  const float passo = comprimento / n;
  for (int k = 0; k <= 8; ++k) {
    const float f = k / 8.0f, t = f * 1.2f;
    for (int i = 0; i < n; ++i) {
      const float fase = f * 2 * Mathf::PI - 0.9f * i;
      const float z = comprimento * 0.5f - passo * (i + 0.5f);
      // The middle strips, under the rider, move least.
      const float amp = 0.25f + 0.75f * std::fabs((i + 0.5f) / n - 0.5f) * 2.0f;
      const std::string nome = "Faixa" + std::to_string(i);
      c->AddPositionKey(nome, t, {0, 0.07f * amp * std::sin(fase), z});
      c->AddEulerKey(nome, t, {9 * amp * std::cos(fase), 0, 0});
    }
  }
  return c;
}

void Tapete(GameObject& g, const DescricaoTransporte& d) {
  const bool sultao = d.extras & SULTAO;
  const int n = sultao ? 7 : 6;
  const float largura = sultao ? 1.5f : 1.3f, comprimento = sultao ? 2.5f : 2.2f;
  const float passo = comprimento / n;
  for (int i = 0; i < n; ++i) {
    const bool ponta = i == 0 || i == n - 1;
    const bool motivo = i % 2 == 1;
    const char* tipo = ponta ? (i == 0 ? "faixa_frente" : "faixa_tras") : (motivo ? "faixa_motivo" : "faixa");
    M::Peca(
        &g, "Faixa" + std::to_string(i),
        Fundir(d, tipo,
               [&] {
                 std::vector<Mesh::Part> p = {
                     M::P(Mesh::Box({largura, 0.05f, passo + 0.01f}, d.corpo), {0, -0.06f, 0}),
                     M::P(Mesh::Box({0.1f, 0.055f, passo + 0.01f}, d.detalhe), {largura * 0.5f - 0.08f, -0.058f, 0}),
                     M::P(Mesh::Box({0.1f, 0.055f, passo + 0.01f}, d.detalhe), {-largura * 0.5f + 0.08f, -0.058f, 0}),
                     M::P(Mesh::Box({largura, 0.052f, passo + 0.01f}, Tom(d.corpo, 0.7f)), {0, -0.075f, 0}),
                 };
                 if (motivo) {
                   p.push_back(M::P(Mesh::Box({0.26f, 0.056f, 0.26f}, d.detalhe), {0, -0.057f, 0}, {0, 45, 0}));
                   p.push_back(M::P(Mesh::Box({0.13f, 0.058f, 0.13f}, d.destaque), {0, -0.056f, 0}, {0, 45, 0}));
                   for (float x : {-0.38f, 0.38f})
                     p.push_back(M::P(Mesh::Box({0.1f, 0.057f, 0.1f}, d.destaque), {x * largura / 1.3f, -0.057f, 0},
                                      {0, 45, 0}));
                 }
                 if (ponta) {
                   const float borda = (i == 0 ? 1.0f : -1.0f) * passo * 0.5f;
                   p.push_back(M::P(Mesh::Box({largura, 0.056f, 0.07f}, d.detalhe), {0, -0.057f, borda}));
                   const int borlas = sultao ? 6 : 5;
                   for (int k = 0; k < borlas; ++k) {
                     const float x = -largura * 0.45f + largura * 0.9f * k / (borlas - 1);
                     const Vector3 b{x, -0.07f, borda + (i == 0 ? 0.1f : -0.1f)};
                     p.push_back(M::P(Mesh::Cylinder(0.015f, 0.14f, 4, d.detalhe), b, {90, 0, 0}));
                     p.push_back(M::P(Mesh::Sphere(sultao ? 0.05f : 0.04f, 6, 4, d.detalhe),
                                      b + Vector3{0, 0, i == 0 ? 0.08f : -0.08f}));
                   }
                 }
                 return p;
               }),
        {0, 0, comprimento * 0.5f - passo * (i + 0.5f)});
  }
  if (sultao) {
    // The sultan's cushion behind the rider and a gem at the front.
    M::Peca(&g, "almofada", Fundir(d, "almofada", [&] {
      return std::vector<Mesh::Part>{
          M::P(Mesh::Sphere(1.0f, 12, 6, Color::Hex(0xC0392B)), {0, 0.04f, -0.85f}, {}, {0.5f, 0.12f, 0.3f}),
          M::P(Mesh::Sphere(0.06f, 6, 4, d.detalhe), {0.45f, 0.04f, -0.85f}),
          M::P(Mesh::Sphere(0.06f, 6, 4, d.detalhe), {-0.45f, 0.04f, -0.85f}),
      };
    }));
    M::Peca(&g, "joia",
            Fundir(d, "joia",
                   [&] {
                     return std::vector<Mesh::Part>{M::P(Mesh::Sphere(0.1f, 6, 3, d.destaque), {0, 0.0f, 0.95f})};
                   }),
            {}, {}, MaterialBrilho());
  }
  static const auto clipTapete = ClipVoando(6, 2.2f);
  static const auto clipSultao = ClipVoando(7, 2.5f);
  Animacao(g, {sultao ? clipSultao : clipTapete}, "voando");
  Som(g, "Audio/Transportes/tapete_vento");
  Explosao(&g, d, {});
}

}  // namespace

void FormasDeTransporte::Construir(GameObject& g, const DescricaoTransporte& d) {
  switch (d.forma) {
    case Forma::CAMELO:
      Camelo(g, d);
      break;
    case Forma::FOGUETE:
      Foguete(g, d);
      break;
    case Forma::NUVEM:
      Nuvem(g, d);
      break;
    case Forma::PRANCHA:
      Prancha(g, d);
      break;
    case Forma::TAPETE:
      Tapete(g, d);
      break;
  }
}

}  // namespace game
