#pragma once
// The coin magnet: attraction plus its look. Collected, it moves its model into the
// character's hand, runs its particles and sound, and draws the time left as a bar.
#include <memory>

#include "engine/core/Object.h"
#include "game/run/AtrairMoedas.h"

namespace eng {
class GUISkin;
class Material;
class MeshRenderer;
class AudioSource;
}  // namespace eng

namespace game {

class GUIRects;
class PlayerStatus;

class Ima : public AtrairMoedas {
 public:
  static constexpr float kDuracao = 12.0f;
  static constexpr float kLarguraBarra = 180.0f;
  // Magnets collected since the scene was built (the report).
  static inline int imasColetados = 0;
  static inline eng::Ref<Ima> imaAtivo;

  std::shared_ptr<eng::Material> materialNaoRotativo;
  eng::Ref<eng::MeshRenderer> meshRenderer;
  eng::Ref<eng::AudioSource> audioSrc;
  eng::Ref<eng::GameObject> particulas;
  GUIRects* guiRects = nullptr;
  std::shared_ptr<eng::GUISkin> guiSkin;
  eng::Ref<eng::GameObject> meshIma;
  eng::Ref<PlayerStatus> playerStatus;

  void Start() override;
  void OnGUI() override;
  // "IniciarIma" from the pickup: enable, attract for 12 s towards the character, go to the hand.
  bool ReceiveMessage(std::string_view msg) override;

  virtual void IrParaMao();
  eng::Rotina PararDeAtrairEDestruir() override;
  // Width of the bar with `tempo` of `total` seconds left.
  static float LarguraBarra(float tempo, float total);
  // Seconds left on the magnet being held; 0 without one.
  static float TempoRestante();
};

}  // namespace game
