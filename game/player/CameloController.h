#pragma once
// The camel: the slowest lane change, the highest jump, and the rider moved onto the saddle
// joint so he rocks with the camel's gait.
#include "engine/core/Math.h"
#include "game/player/PlayerController.h"

namespace eng {
class Animation;
class Transform;
}  // namespace eng

namespace game {

class CameloController : public PlayerController {
 public:
  static constexpr const char* kModelo = "Transportes/Camelo";
  static constexpr const char* kJuntaSela = "Skeleton_Joint (5)";

  const eng::Prefab* camelo = nullptr;
  eng::Ref<eng::Transform> parentNormal;
  eng::Vector3 meshPersonagemLocalPosIni{};
  bool alterouParent = false;
  eng::Ref<eng::Animation> animacaoZando;
  eng::Ref<eng::Animation> animacaoCamelo;

  void Awake() override;
  void Start() override;
  void Update() override;
  void Animar() override;
  void Pular() override;
  bool PodePularAgora() override;
  void Morrer() override;
  void OnCollisionEnter(const eng::Collision& c) override;
  // The rider goes back to his own place before the camel model is destroyed, whatever
  // removed the controller (a crash or a new ride box).
  void OnDestroy() override;

 private:
  void DevolverPersonagem();
};

}  // namespace game
