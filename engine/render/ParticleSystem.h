#pragma once
// A small particle effect: bursts (Emit) and a continuous rate, each particle a tiny
// low-poly gem drawn instanced, with colour and size over its life and gravity.
#include <memory>
#include <vector>

#include "engine/render/Renderer.h"

namespace eng {

class Mesh;

enum class ParticleSpace { Local, World };

class ParticleSystem : public Renderer {
 public:
  float startLifetime = 1.0f;
  float startSpeed = 3.0f;
  float startSize = 0.2f;
  Color startColor = Color::white();
  Color endColor = Color::white().WithAlpha(0.0f);  // colour over life: start → end
  float endSizeFactor = 0.3f;                       // size over life: startSize → startSize × this
  float gravityModifier = 0.0f;                     // × 9.81 downwards
  float emissionRate = 10.0f;                       // per second while playing
  float spreadAngle = 25.0f;                        // cone around the object's up, degrees
  float randomSpeed = 0.3f;                         // ± fraction of startSpeed
  ParticleSpace simulationSpace = ParticleSpace::World;
  bool playOnAwake = true;
  bool loop = true;
  float duration = 5.0f;  // seconds of emission when not looping
  int maxParticles = 200;
  std::shared_ptr<Mesh> particleMesh;  // defaults to a small octahedron

  ParticleSystem();
  void Awake() override;
  void Update() override;
  void Collect(RenderQueue& q, const Camera& cam) override;

  void Play();
  void Stop(bool clear = false);
  void Clear();
  void Pause() { paused_ = true; }
  bool isPlaying() const { return playing_; }
  bool isStopped() const { return !playing_ && particles_.empty(); }
  // Emits n particles at once.
  void Emit(int n);
  int particleCount() const { return static_cast<int>(particles_.size()); }
  // Advances the simulation; Update calls it with the frame time.
  void Simulate(float dt);

 private:
  struct Particle {
    Vector3 position, velocity;
    float age, lifetime, size;
  };
  std::vector<Particle> particles_;
  float emitDebt_ = 0.0f;
  float playTime_ = 0.0f;
  bool playing_ = false;
  bool paused_ = false;
};

}  // namespace eng
