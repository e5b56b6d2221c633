/*
 * Reduces a tree of objects to one 64-bit number by feeding names, poses and component data, byte
 * by byte, into a single running hash. Objeto walks the tree from parent to children and hands
 * meshes to Malha and clips to Clip, all sharing the same Fnv. Each byte is mixed into the result
 * of those before it, so the order of the calls is part of the value: reordering them changes
 * every fingerprint though no model changed. Pointers are never hashed themselves, only what they
 * lead to, which keeps the value equal between runs.
 */
#include "Impressao.h"

#include <cstring>
#include <string>
#include <typeinfo>

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/TrailRenderer.h"
#include "game/run/Pegadas.h"
#include "game/run/SonsPontuais.h"

namespace ferramentas {

namespace {

struct Fnv {
  uint64_t h = 1469598103934665603ull;
  void Bytes(const void* p, size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    // Xor first, then multiply, as FNV-1a does; the product wraps at 64 bits.
    for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  }
  void Texto(const std::string& s) {
    Bytes(s.data(), s.size());
    // One more byte marks where the text ends, so "ab" then "c" doesn't hash like "a" then "bc".
    Bytes("", 1);
  }
  // -0 and +0 draw the same: both count as +0.
  void F(float f) {
    f += 0.0f;
    uint32_t u = 0;
    // Copies out the bit pattern, so even a change in the last bit of a float shows, with no
    // rounding or tolerance.
    std::memcpy(&u, &f, sizeof u);
    Bytes(&u, sizeof u);
  }
  void V(const eng::Vector3& v) { F(v.x), F(v.y), F(v.z); }
  void Q(const eng::Quaternion& q) { F(q.x), F(q.y), F(q.z), F(q.w); }
  void C(const eng::Color& c) { F(c.r), F(c.g), F(c.b), F(c.a); }
};

void Malha(Fnv& h, const eng::Mesh& m) {
  h.Texto(m.name());
  for (const auto& v : m.vertices) h.V(v);
  for (const auto& n : m.normals) h.V(n);
  for (const auto& c : m.colors) h.C(c);
  for (const auto& t : m.uv) h.F(t.x), h.F(t.y);
  // Goes in as raw memory, which relies on the indices being 32-bit and makes the value depend on
  // the machine's byte order.
  h.Bytes(m.triangles.data(), m.triangles.size() * sizeof(uint32_t));
}

// Hashes both the stored keys and poses sampled from them, so a change in how Sample interpolates
// shows even when the keys are untouched.
void Clip(Fnv& h, const eng::AnimationClip& c) {
  h.Texto(c.name());
  const int modo = static_cast<int>(c.wrapMode);
  h.Bytes(&modo, sizeof modo);
  h.F(c.length());
  for (const eng::AnimationTrack& t : c.tracks()) {
    h.Texto(t.path);
    for (const auto& k : t.position) h.F(k.time), h.V(k.value);
    for (const auto& k : t.rotation) h.F(k.time), h.Q(k.value);
    for (const auto& k : t.scale) h.F(k.time), h.V(k.value);
    // The poses between the keys, as playback samples them.
    constexpr int kAmostras = 24;
    // Both ends are included, giving 25 samples: in a clip of 1.2 s, i = 6 falls at 0.3 s and i =
    // 24 at 1.2 s.
    for (int i = 0; i <= kAmostras; ++i) {
      const float tempo = c.length() * static_cast<float>(i) / kAmostras;
      if (!t.position.empty()) h.V(eng::AnimationClip::Sample(t.position, tempo));
      if (!t.rotation.empty()) h.Q(eng::AnimationClip::Sample(t.rotation, tempo));
      if (!t.scale.empty()) h.V(eng::AnimationClip::Sample(t.scale, tempo));
    }
  }
  for (const eng::AnimationEvent& e : c.events()) h.F(e.time), h.Texto(e.functionName);
}

void Objeto(Fnv& h, const eng::GameObject& g) {
  h.Texto(g.name());
  h.Texto(g.tag());
  const bool ativo = g.activeSelf();
  h.Bytes(&ativo, sizeof ativo);
  const eng::Transform* t = g.transform();
  h.V(t->localPosition());
  h.Q(t->localRotation());
  h.V(t->localScale());
  for (const auto& c : g.components()) {
    const eng::Component& componente = *c;
    // Through a reference typeid gives the component's real class, not the base. The text of
    // name() varies between compilers, so compare fingerprints made with the same one.
    h.Texto(typeid(componente).name());
    // The casts from here on are separate tests, not an else chain: a component that fits several
    // of them adds its data for each.
    if (const auto* f = dynamic_cast<const eng::MeshFilter*>(c.get()); f && f->mesh()) Malha(h, *f->mesh());
    if (const auto* r = dynamic_cast<const eng::Renderer*>(c.get()); r && r->sharedMaterial())
      h.Texto(r->sharedMaterial()->name());
    if (const auto* ps = dynamic_cast<const eng::ParticleSystem*>(c.get())) {
      for (float f : {ps->startLifetime, ps->startSpeed, ps->startSize, ps->endSizeFactor, ps->gravityModifier,
                      ps->emissionRate, ps->spreadAngle, ps->randomSpeed, ps->duration})
        h.F(f);
      h.C(ps->startColor), h.C(ps->endColor);
      // Flags and enum are widened to int in an array, which has no padding, so every byte hashed
      // has a defined value.
      const int n[] = {static_cast<int>(ps->simulationSpace), ps->playOnAwake, ps->loop, ps->maxParticles};
      h.Bytes(n, sizeof n);
      if (ps->particleMesh) Malha(h, *ps->particleMesh);
    }
    if (const auto* tr = dynamic_cast<const eng::TrailRenderer*>(c.get())) {
      for (float f : {tr->time, tr->startWidth, tr->endWidth, tr->minVertexDistance}) h.F(f);
      h.C(tr->startColor), h.C(tr->endColor);
      const int n[] = {tr->emitting, tr->autodestruct};
      h.Bytes(n, sizeof n);
    }
    // The voice line said on mounting and the footsteps.
    if (const auto* s = dynamic_cast<const game::SonsPontuais*>(c.get()))
      for (const eng::AudioClip* a : s->audioClips) h.Texto(a ? a->path() : std::string());
    if (const auto* p = dynamic_cast<const game::Pegadas*>(c.get())) {
      // A null entry still feeds the hash, so the position of each clip in the list counts.
      for (const eng::AudioClip* a : p->pegadas) h.Texto(a ? a->path() : std::string());
      // The source is identified by its object's name, as its address would differ from run to
      // run.
      h.Texto(p->audioS ? p->audioS->gameObject()->name() : std::string());
    }
    if (const auto* s = dynamic_cast<const eng::AudioSource*>(c.get())) {
      h.Texto(s->clip() ? s->clip()->path() : std::string());
      const int n[] = {s->loop(), s->playOnAwake()};
      h.Bytes(n, sizeof n);
    }
    if (const auto* a = dynamic_cast<const eng::Animation*>(c.get())) {
      h.Texto(a->defaultClip);
      // States without a clip add nothing.
      for (const auto& s : a->states())
        if (s->clip()) Clip(h, *s->clip());
    }
  }
  // Children follow after all of the parent's components, in their stored order, inactive ones
  // included.
  for (const eng::Transform* ch : t->children()) Objeto(h, *ch->gameObject());
}

}  // namespace

// Starts from a fresh Fnv, so the result doesn't depend on earlier calls. The root's own name and
// local pose count too: the same model placed elsewhere gives another value.
uint64_t Impressao(const eng::GameObject& modelo) {
  Fnv h;
  Objeto(h, modelo);
  return h.h;
}

}  // namespace ferramentas
