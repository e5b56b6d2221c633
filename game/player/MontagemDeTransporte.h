#pragma once
// What the five ride controllers share when they mount: the reshaped capsule, the raised
// body, the ride model made under the character, the ride's sounds; and, when the ride is
// lost, its explosion left behind. Parts of the model are always looked up inside the ride's
// own model, never in the whole scene (two rides may exist for a frame during a swap).
#include <string_view>

#include "engine/core/Math.h"

namespace eng {
class GameObject;
class Prefab;
class Rigidbody;
class Transform;
}  // namespace eng

namespace game {

class PlayerController;

struct DadosDeMontagem {
  float multiplicadorEvasao = 1.0f;
  eng::Vector3 centroCapsula{};
  float alturaCapsula = 2.0f;
  float raioCapsula = 0.0f;     // 0 keeps the radius
  float elevacao = 0.0f;        // the body is raised this much at the mount
  eng::Vector2 offsetModelo{};  // model's place from the body: x along the run, y up
  const char* somMudarFaixa = nullptr;
  const char* somPular = nullptr;
};

class MontagemDeTransporte {
 public:
  static constexpr const char* kExplosao = "Explosao";
  static constexpr const char* kBrilho = "Brilho";
  // Seconds a left-behind explosion or glow stays in the scene.
  static constexpr float kVidaDoEfeito = 2.5f;

  // The template this controller mounts: the profile's default ride when that ride is driven
  // by the same controller (an armoured camel stays armoured after a ride box), else `padrao`.
  static const eng::Prefab* Modelo(std::string_view controlador, const char* padrao);
  // Steps shared by every ride before the base set-up: capsule, body raise, model, sounds.
  static void Montar(PlayerController& pc, const DadosDeMontagem& d, const eng::Prefab* modelo);
  // A part of the ride's model by name, searched only below `modelo`.
  static eng::Transform* Parte(eng::GameObject* modelo, std::string_view nome);
  // Detaches the model's "Explosao" and sets it off where the ride is; false when it has none.
  static bool Explodir(eng::GameObject* modelo, float volume = 0.75f);
  // Playback speed of the rider's and the ride's clips at the body's forward speed.
  static float VelocidadeDosClipes(const eng::Rigidbody* rb);

  // A model of `modelo` built ahead of time (kept inactive, under an inactive parent): the
  // next mount of that ride takes it instead of building one in the middle of the run.
  static void Guardar(const eng::Prefab* modelo, eng::GameObject* pronto);
  // The model kept for `modelo`, or none; a model is taken once.
  static eng::GameObject* Retirar(const eng::Prefab* modelo);
};

}  // namespace game
