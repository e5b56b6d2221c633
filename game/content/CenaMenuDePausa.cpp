/*
 * Builds the pause controls on the HUD's canvas and wires them to the component that runs them. A
 * dark cover and a button with two icons are created first, then a separate menu object receives
 * pointers to them and the pause sound. The cover, the play icon and the menu component start
 * switched off. The HUD gets the component last, so it can enable it later.
 */
#include "game/content/CenaMenuDePausa.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/gui/CanvasButton.h"
#include "engine/gui/CanvasImage.h"
#include "game/modeling/Modelagem.h"
#include "game/player/PlayerHUD.h"
#include "game/run/GUIMenuInGame.h"

namespace game {

using namespace eng;

void CenaMenuDePausa::Montar(GameObject* canvas, PlayerHUD* hud) {
  // The cover first, so the button drawn after it stays bright.
  GameObject* bg = Modelagem::Vazio(canvas, "bgPausa");
  auto* cobertura = bg->AddComponent<CanvasImage>();
  cobertura->anchorMin = {0, 0};
  // Anchors at opposite corners with a zero size delta stretch the cover over the whole canvas.
  cobertura->anchorMax = {1, 1};
  cobertura->pivot = {0.5f, 0.5f};
  cobertura->sizeDelta = {0, 0};
  cobertura->color = Color(0.03f, 0.04f, 0.1f, 0.55f);
  bg->SetActive(false);

  // Top right, where a thumb finds it; the distance counter sits to its left.
  GameObject* bt = Modelagem::Vazio(canvas, kBotao);
  auto* botao = bt->AddComponent<CanvasButton>();
  botao->SetAnchor({1, 1});
  botao->anchoredPosition = {-22, -18};
  botao->sizeDelta = {109, 94};
  botao->SetSprite("GUI/botao");
  botao->SetPressedSprite("GUI/botao_pressionado");
  auto icone = [&](const char* nome, const char* figura) {
    GameObject* g = Modelagem::Vazio(bt, nome);
    auto* img = g->AddComponent<CanvasImage>();
    img->anchorMin = img->anchorMax = img->pivot = {0.5f, 0.5f};
    img->sizeDelta = {46, 54};
    img->preserveAspect = true;
    img->SetSprite(figura);
    return g;
  };
  GameObject* iconePausa = icone("labelPause", "GUI/pausa");
  GameObject* iconePlay = icone("labelPlay", "GUI/jogar");
  // Both icons share the button's centre, so only one may be active at a time.
  iconePlay->SetActive(false);

  GameObject* menu = GameObject::Create("MenuInGame");
  // Inactive while its fields are filled, so the component does not wake before its references are
  // set.
  menu->SetActive(false);
  auto* som = menu->AddComponent<AudioSource>();
  som->SetClip(AudioClip::Load("Audio/Interface/pausa"));
  // Lets the pause sound be heard while the listener is paused.
  som->SetIgnoreListenerPause(true);
  auto* gui = menu->AddComponent<GUIMenuInGame>();
  gui->somDePausa = som;
  gui->botaoPause = botao;
  gui->labelPause = iconePausa;
  gui->labelPlay = iconePlay;
  gui->bgPausa = bg;
  gui->SetEnabled(false);  // the HUD switches it on when the run hands over control
  menu->SetActive(true);
  if (hud) hud->guiMenuInGame = gui;
}

}  // namespace game
