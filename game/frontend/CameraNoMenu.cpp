#include "game/frontend/CameraNoMenu.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/frontend/SubMenuPrincipal.h"
#include "game/progression/Conforto.h"
#include "game/run/GameManager.h"
#include "game/shared/CampoDeVisaoPorFormato.h"

namespace game {

eng::Camera* CameraNoMenu::Cam() const { return GetComponent<eng::Camera>(); }

void CameraNoMenu::Awake() {
  posicaoInicial = transform()->position();
  rotacaoInicial = transform()->rotation();
  if (eng::Camera* c = Cam()) fovInicial = CampoDeVisaoPorFormato::Base(*c);
}

void CameraNoMenu::Update() {
  if (finalizou) return;
  if (gameManager && gameManager->IniciouJogo()) {
    Finalizar();
    return;
  }
  // A submenu may fly this camera (the wardrobe does): it is left alone meanwhile.
  if (SubMenuPrincipal::AlgumAberto()) return;
  // With reduced motion the camera holds still: the drift is what upsets a sensitive player.
  if (Conforto::Get().movimentoReduzido) return;
  const float t = static_cast<float>(eng::Time::time);
  eng::Transform* tr = transform();
  tr->Translate(eng::Vector3::up() * (std::sin(wiggleRate * t) * wiggleMagnitude));
  tr->Translate(eng::Vector3::forward() * (std::sin(wiggleRate * 0.75f * t) * wiggleMagnitude));
  tr->Translate(eng::Vector3::right() * (std::sin(wiggleRate * 0.6f * t) * wiggleMagnitude));
}

void CameraNoMenu::Finalizar() {
  // Set before Destroy so that Update does nothing if it runs again.
  finalizou = true;
  transform()->SetPositionAndRotation(posicaoInicial, rotacaoInicial);
  if (eng::Camera* c = Cam()) CampoDeVisaoPorFormato::SetBase(*c, fovInicial);
  eng::Destroy(this);
}

}  // namespace game
