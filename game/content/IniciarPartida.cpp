#include "game/content/IniciarPartida.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/gui/Event.h"
#include "engine/gui/GUI.h"
#include "engine/gui/GUISkin.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/content/ModeloZandorinho.h"
#include "game/frontend/SubMenuPrincipal.h"
#include "game/frontend/GUIRects.h"
#include "game/localization/Textos.h"
#include "game/run/GameManager.h"

namespace game {

using namespace eng;

void IniciarPartida::Awake() {
  // A retry skips the menu music, like --start-run: both ask for the retry flag before the
  // run controller first runs.
  if (iniciarJa) GameManager::SetTentarDeNovo(true);
}

bool IniciarPartida::TocouNoPersonagem(const Camera& cam, const Vector3& pes, Vector2 tela) {
  // The character's screen box from his feet to the top of his head, with a finger's margin.
  const Vector3 a = cam.WorldToScreenPoint(pes);
  const Vector3 b = cam.WorldToScreenPoint(pes + Vector3{0, 1.9f, 0});
  if (a.z <= 0.0f || b.z <= 0.0f) return false;
  const float alto = std::fabs(b.y - a.y);
  const float meiaLargura = std::max(alto * 0.3f, 40.0f);
  const float cx = (a.x + b.x) * 0.5f;
  return tela.x >= cx - meiaLargura && tela.x <= cx + meiaLargura && tela.y >= std::min(a.y, b.y) - 20.0f &&
         tela.y <= std::max(a.y, b.y) + 20.0f;
}

void IniciarPartida::Update() {
  GameManager* gm = gameManager.get();
  if (!gm || gm->IniciouJogo()) {
    SetEnabled(false);
    return;
  }
  // An open submenu owns the touches and keys until it closes.
  if (SubMenuPrincipal::AlgumAberto() && !iniciarJa && !GameManager::TentouDeNovo()) return;
  bool iniciar = iniciarJa || GameManager::TentouDeNovo() || Input::GetKeyDown(KeyCode::Space);
  if (!iniciar && Input::GetMouseButtonDown(0) && cameraMenu && personagem) {
    const Vector3 pes = personagem->position() - Vector3{0, ModeloZandorinho::kAlturaDosPes, 0};
    const Vector2 m = Input::mousePosition();
    iniciar = TocouNoPersonagem(*cameraMenu, pes, m);
  }
  if (iniciar) {
    iniciarJa = false;
    gm->Iniciar();
  }
}

}  // namespace game

namespace game {

void IniciarPartida::OnGUI() {
  GameManager* gm = gameManager.get();
  if (!gm || gm->IniciouJogo() || iniciarJa || GameManager::TentouDeNovo() || SubMenuPrincipal::AlgumAberto()) return;
  if (Event::current().type != EventType::Repaint) return;
  GUI::matrix = GUIRects::GetInstance()->matrix;
  if (auto skin = GUISkin::Load("Skins/Interface")) GUI::skin = skin;
  // A slow pulse draws the eye without flashing.
  const float alfa = 0.7f + 0.3f * std::sin(static_cast<float>(Time::unscaledTime) * 3.0f);
  GUI::color = Color(1, 1, 1, alfa);
  GUI::Label(GUIRects::GetInstance()->lbToqueNoZandorinho, Textos::GetInstance().GetTexto(TextosEnum::FR002),
             "textoGrandeCentro");
  GUI::color = Color::white();
}

}  // namespace game
