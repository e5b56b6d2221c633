/*
 * Emits, moves and draws small particles held in one flat list. Update passes the frame time to
 * Simulate, which first emits what the rate owes, then ages and moves every particle and drops the
 * dead ones. Collect later turns each survivor into a queue item. Positions are stored in world
 * space or relative to the transform, as simulationSpace says, so Emit and Collect must read it
 * the same way.
 */
#include "engine/render/ParticleSystem.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderQueue.h"

namespace eng {

namespace {
std::shared_ptr<Material> DefaultParticleMaterial() {
  static std::shared_ptr<Material> m = Material::Create(ShaderKind::Transparent, Color::white(), "Particle");
  return m;
}
std::shared_ptr<Mesh> DefaultParticleMesh() {
  // A unit octahedron: a chunky sparkle that reads as low-poly from every side.
  static std::shared_ptr<Mesh> m = [] {
    auto s = Mesh::Sphere(0.5f, 4, 2);
    s->SetName("Sparkle");
    return s;
  }();
  return m;
}
// Particles use their own generator so effects never shift the game's seeded draws.
uint32_t g_seed = 0x9E3779B9u;
// Xorshift: a non-zero seed never becomes zero, so the sequence can't get stuck. The low 24 bits
// fit a float exactly, and both 0 and 1 can come out.
float Rand01() {
  g_seed ^= g_seed << 13;
  g_seed ^= g_seed >> 17;
  g_seed ^= g_seed << 5;
  return static_cast<float>(g_seed & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}
}  // namespace

ParticleSystem::ParticleSystem() { particles_.reserve(64); }

void ParticleSystem::Awake() {
  if (sharedMaterials.empty()) SetSharedMaterial(DefaultParticleMaterial());
  if (!particleMesh) particleMesh = DefaultParticleMesh();
  if (playOnAwake) Play();
}

void ParticleSystem::Play() {
  // Calling this while already playing keeps the clock running; it then only lifts a pause.
  if (!playing_) playTime_ = 0.0f;
  playing_ = true;
  paused_ = false;
}

void ParticleSystem::Stop(bool clear) {
  playing_ = false;
  emitDebt_ = 0.0f;
  if (clear) Clear();
}

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int n) {
  Vector3 origin = simulationSpace == ParticleSpace::World ? transform()->position() : Vector3{};
  Quaternion rot = simulationSpace == ParticleSpace::World ? transform()->rotation() : Quaternion::identity();
  for (int i = 0; i < n && static_cast<int>(particles_.size()) < maxParticles; ++i) {
    // A direction inside the cone around up, spread evenly over the cap.
    float yaw = Rand01() * 360.0f;
    // The square root offsets the crowding near the axis, where rings are smaller: a draw of 0.25
    // with a 25 degree spread tilts by 12.5, not 6.25.
    float tilt = std::sqrt(Rand01()) * spreadAngle;
    Vector3 dir = rot * (Quaternion::Euler(0, yaw, 0) * (Quaternion::Euler(tilt, 0, 0) * Vector3::up()));
    // With speed 3 and randomSpeed 0.3 this gives 2.1 to 3.9.
    float speed = startSpeed * (1.0f + randomSpeed * (Rand01() * 2.0f - 1.0f));
    // The lifetime floor keeps the age / lifetime division in Collect away from zero.
    particles_.push_back(Particle{origin, dir * speed, 0.0f, std::max(startLifetime, 1e-3f), startSize});
  }
}

void ParticleSystem::Simulate(float dt) {
  if (paused_ || dt <= 0.0f) return;
  if (playing_) {
    playTime_ += dt;
    // The step that reaches the duration emits nothing more, but particles already alive play out
    // below.
    if (!loop && playTime_ >= duration) {
      playing_ = false;
    } else if (emissionRate > 0.0f) {
      // Carries the fraction between frames: 10 per second at 0.02 s adds 0.2, so one particle
      // appears about every fifth step.
      emitDebt_ += emissionRate * dt;
      int n = static_cast<int>(emitDebt_);
      emitDebt_ -= static_cast<float>(n);
      Emit(n);
    }
  }
  Vector3 g{0.0f, -9.81f * gravityModifier * dt, 0.0f};
  for (size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      // The last particle fills the gap, so removal is cheap but order is not kept. The index
      // stays put because the moved particle has not been aged yet.
      p = particles_.back();
      particles_.pop_back();
      continue;
    }
    p.velocity += g;
    p.position += p.velocity * dt;
    ++i;
  }
}

void ParticleSystem::Update() { Simulate(Time::deltaTime); }

void ParticleSystem::Collect(RenderQueue& q, const Camera& cam) {
  if (particles_.empty() || !sharedMaterial() || !particleMesh) return;
  bool local = simulationSpace == ParticleSpace::Local;
  Matrix4x4 parent = local ? q.DrawnMatrix(transform()) : Matrix4x4::Identity();
  for (const Particle& p : particles_) {
    // Stays below 1, since Simulate removes a particle once its age reaches its lifetime.
    float t = p.age / p.lifetime;
    float s = p.size * Mathf::LerpUnclamped(1.0f, endSizeFactor, t);
    Vector3 wp = local ? parent.MultiplyPoint(p.position) : p.position;
    if (!q.Visible(wp, s)) continue;
    // The yaw depends only on the lifetime, so a particle doesn't spin as it ages.
    q.Add(particleMesh.get(), sharedMaterial(),
          Matrix4x4::TRS(wp, Quaternion::Euler(0, p.lifetime * 977.0f, 0), {s, s, s}),
          Color::Lerp(startColor, endColor, t));
  }
  MarkVisible();
}

}  // namespace eng
