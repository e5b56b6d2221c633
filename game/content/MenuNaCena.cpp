#include "game/content/MenuNaCena.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "game/frontend/CameraNoMenu.h"
#include "game/frontend/GUIMenuPrincipal.h"
#include "game/progression/PlayerInfo.h"
#include "game/run/GameManager.h"
#include "game/run/GameOptions.h"

namespace game {

eng::GameObject* MenuNaCena::Construir(GameManager* gm, eng::Camera* cameraMenu) {
  // --start-run behaves as play again for the first run: the menu starts it as soon as it is up.
  if (TomarInicioDaPartida()) GameManager::SetTentarDeNovo(true);
  if (cameraMenu) cameraMenu->gameObject()->AddComponent<CameraNoMenu>()->gameManager = gm;

  eng::GameObject* obj = eng::GameObject::Create("MenuPrincipal");
  obj->SetActive(false);
  auto* menu = obj->AddComponent<GUIMenuPrincipal>();
  menu->versaoDoJogo = PlayerInfo::kVersaoTexto;
  menu->numeroDaVersao = PlayerInfo::kVersaoNumero;
  menu->setaCima = eng::Texture::Load("GUI/seta_cima");
  menu->setaBaixo = eng::Texture::Load("GUI/seta_baixo");
  menu->btOpcoes = eng::Texture::Load("GUI/opcoes");
  return obj;
}

}  // namespace game
