#pragma once
// The rocket kibbeh: a quick lane change, a short hover, a nose-up tilt on each jump while
// its two rocket flames burn, and an explosion when it is lost.
#include "engine/core/Coroutine.h"
#include "game/player/PlayerController.h"

namespace eng {
class Animation;
class AudioSource;
class TrailRenderer;
}  // namespace eng

namespace game {

class KibeTunadoController : public PlayerController {
 public:
  static constexpr const char* kModelo = "Transportes/KibeTunado";
  static constexpr float kAnguloEmpinado = 40.0f;

  bool empinar = false;
  float endireitar = 0.0f;
  eng::Ref<eng::TrailRenderer> fogo1, fogo2;
  eng::Ref<eng::GameObject> explosao;
  eng::Ref<eng::Animation> animacaoZando;
  eng::Ref<eng::AudioSource> audioSrc;

  void Awake() override;
  void Start() override;
  void Update() override;
  void Animar() override;
  void Pular() override;
  bool PodePularAgora() override;
  void Morrer() override;
  virtual eng::Rotina LiberarFogo();
  virtual void DesligarFogo();

 private:
  void Inclinar();
  void SetAnguloZ(float graus);
};

}  // namespace game
