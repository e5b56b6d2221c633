/*
 * Chains two coroutines: PrimeiroAtivo opens the "loading" state, slows the character and sets the
 * caption, then hands over to CarregarMenu, which loads the scene. OnDestroy closes the state.
 */
#include "game/frontend/GUITelaDeLoading.h"

#include "engine/animation/Animation.h"
#include "engine/core/Engine.h"
#include "engine/gui/CanvasText.h"
#include "game/localization/Textos.h"
#include "game/shared/EstadoDaFrente.h"

namespace game {

void GUITelaDeLoading::Awake() { textos = &Textos::GetInstance(); }

void GUITelaDeLoading::Start() { StartCoroutine(PrimeiroAtivo(), "PrimeiroAtivo"); }

void GUITelaDeLoading::OnDestroy() { EstadoDaFrente::Fechar("loading"); }

eng::Rotina GUITelaDeLoading::PrimeiroAtivo() {
  EstadoDaFrente::Abrir("loading");
  // Speed belongs to each animation state, so all of them are slowed, whichever one plays.
  if (eng::Animation* a = animZando.get())
    for (const auto& st : a->states()) st->speed = 0.25f;
  // Awake has already set textos by the time Start launches this routine.
  if (textoGUI && textos) textoGUI->text = textos->GetTexto(TextosEnum::CARREGANDO) + "...";
  co_await eng::Esperar(0.5f);
  co_await eng::Esperar(0.5f);
  StartCoroutine(CarregarMenu(), "CarregarMenu");
}

void GUITelaDeLoading::FechouBanner() { StartCoroutine(CarregarMenu(), "CarregarMenu"); }

eng::Rotina GUITelaDeLoading::CarregarMenu() {
  co_await eng::Esperar(0.5f);
  eng::Engine::Get().LoadScene(kCenaJogo);
}

}  // namespace game
