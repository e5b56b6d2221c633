#pragma once
// The wardrobe as drawn: the kind tabs, the part panel with "<<" / counter / ">>", the part's
// name and its wear / buy / free button, and the camera flights to the head or the body.
#include <memory>
#include <string>

#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/frontend/CustomizarZandorinho.h"

namespace eng {
class Animation;
class GUISkin;
class Texture;
}  // namespace eng

namespace game {

class GUIRects;
class Textos;
class TextosAcessorios;

class GUIMenuVisual : public CustomizarZandorinho {
 public:
  std::shared_ptr<eng::Texture> btCoberturas, btRoupas, btOculos;
  GUIRects* guiRects = nullptr;
  std::shared_ptr<eng::GUISkin> guiSkin;
  std::string btAtivo;
  Textos* textos = nullptr;
  eng::Ref<TextosAcessorios> textosAcessorios;
  bool animandoCamera = false;
  eng::Vector3 posInicialDaCamera;
  eng::Quaternion anguloInicialDaCamera;
  eng::Ref<eng::Animation> animacoesZandorinho;
  bool pegandoItemGratis = false;
  bool saindo = false;

  // Where the camera flies for each kind: in the character's own frame, from his head joint
  // (a point on him to look at, the distance, the pitch and the turn from straight ahead).
  struct Enquadramento {
    eng::Vector3 alvo;  // from the head joint, in the character's frame
    float distancia, inclinacao, giro;
  };
  static Enquadramento EnquadramentoDe(TipoDeParteZandorinho tipo);
  // The camera's target pose for a kind, from the head joint's current place.
  void PoseDoEnquadramento(TipoDeParteZandorinho tipo, eng::Vector3& pos, eng::Vector3& euler) const;
  // Where the close-ups keep the head, in the view's height (1 is the top edge, -1 the bottom):
  // the top of the headgear stays below the wallet, the chin above the tabs and the panel.
  static constexpr float kTopoDoChapeuNaTela = 0.63f;
  static constexpr float kQueixoNaTelaMin = -0.22f;
  // The height (world y) of the top of what he wears on his head, or of his hair.
  float TopoDaCabeca() const;

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
  void Update() override;
  void OnGUI() override;

  virtual eng::Rotina Configurar();
  virtual eng::Rotina AnimarCamera(eng::Vector3 _posFinal, eng::Vector3 _rotFinal, float vl);
  virtual eng::Rotina Sair();

 private:
  void VoarPara(TipoDeParteZandorinho tipo);
  // The next (+1) or previous (-1) kind's tab, skipping an inactive one; the camera follows.
  void TrocarAba(int sentido);
  // What the action button would do for the shown part: wear it, buy it or take it free.
  void AcionarParte();
  bool voltarPendente_ = false;  // Back pressed while the camera flew
  void Abas();
  void Painel();
};

}  // namespace game
