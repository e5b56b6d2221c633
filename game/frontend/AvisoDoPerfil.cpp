/*
 * Puts a banner low on the screen, with the store's reason, when the open store is not persistent.
 * MostrarSePreciso() builds a canvas that outlives scene loads, sets the text and a deadline, and
 * keeps the component in the reference behind Unico(). From then on Update() rewrites the text in
 * the current language and keeps the panel active until the deadline, which a scene change can
 * push back. Visivel() reads the same object for the report section.
 */
#include "game/frontend/AvisoDoPerfil.h"

#include "engine/backend/Report.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/CanvasImage.h"
#include "engine/gui/CanvasText.h"
#include "engine/services/PlayerPrefs.h"
#include "game/modeling/Modelagem.h"
#include "game/progression/Opcoes.h"

namespace game {

using namespace eng;

namespace {
constexpr double kSegundosNoInicio = 14.0;
constexpr double kSegundosAposCena = 8.0;
// The store's reason can carry a path or a long OS message: one short line of it.
constexpr size_t kMaxMotivo = 140;

// Single holder of the notice: MostrarSePreciso() tests it so as not to build a second one, and
// Visivel() reads it.
Ref<AvisoDoPerfil>& Unico() {
  static Ref<AvisoDoPerfil> a;
  return a;
}
}  // namespace

std::string AvisoDoPerfil::Texto(Idioma idioma, const std::string& motivo) {
  // English doubles as the fallback for a language without a case below.
  const char* frase = "Your progress cannot be saved here. You can play, but nothing will be kept.";
  switch (idioma) {
    case Idioma::PORTUGUESE:
      frase = "Seu progresso não pode ser salvo aqui. Você pode jogar, mas nada será guardado.";
      break;
    case Idioma::SPANISH:
      frase = "Tu progreso no se puede guardar aquí. Puedes jugar, pero no se guardará nada.";
      break;
    case Idioma::GERMAN:
      frase = "Dein Fortschritt kann hier nicht gespeichert werden. Du kannst spielen, aber nichts bleibt erhalten.";
      break;
    case Idioma::FRENCH:
      frase = "Ta progression ne peut pas être enregistrée ici. Tu peux jouer, mais rien ne sera gardé.";
      break;
    default:
      break;
  }
  std::string m = motivo.size() > kMaxMotivo ? motivo.substr(0, kMaxMotivo) + "…" : motivo;
  // Without a reason the sentence stands alone, with no line break or empty brackets after it.
  return m.empty() ? std::string(frase) : std::string(frase) + "\n(" + m + ")";
}

std::string AvisoDoPerfil::Visivel() {
  const AvisoDoPerfil* a = Unico().get();
  return a && a->painel && a->painel->activeSelf() && a->texto ? a->texto->text : std::string();
}

void AvisoDoPerfil::MostrarSePreciso() {
#ifndef __EMSCRIPTEN__  // the page shows the browser's own note
  // A store that is not open creates nothing and leaves Unico() empty, so a later call can still
  // build the notice.
  if (Unico() || !PlayerPrefs::IsOpen() || PlayerPrefs::Persistent()) return;
  GameObject* raiz = GameObject::Create("CanvasAvisoDoPerfil");
  DontDestroyOnLoad(raiz);
  raiz->AddComponent<Canvas>()->sortingOrder = 90;  // above the menus, below nothing that matters more
  GameObject* painel = Modelagem::Vazio(raiz, "AvisoDoPerfil");
  auto* fundo = painel->AddComponent<CanvasImage>();
  // Low on the screen: the counters own the top, the bar's tab the very bottom.
  fundo->anchorMin = {0, 0};
  fundo->anchorMax = {1, 0};
  fundo->pivot = {0.5f, 0};
  fundo->sizeDelta = {0, 170};
  fundo->anchoredPosition = {0, 96};
  fundo->color = Color(0.55f, 0.12f, 0.1f, 0.88f);
  GameObject* g = Modelagem::Vazio(painel, "TextoAvisoDoPerfil");
  auto* t = g->AddComponent<CanvasText>();
  t->anchorMin = {0, 0};
  t->anchorMax = {1, 1};
  t->pivot = {0.5f, 0.5f};
  t->sizeDelta = {-36, -16};
  t->fontSize = 23;
  t->wordWrap = true;
  t->richText = false;
  t->alignment = TextAnchor::MiddleCenter;
  t->color = Color::white();
  t->text = Texto(Opcoes::GetOpcoes().GetIdioma(), PlayerPrefs::LastError());
  // The component sits on the root, not on the panel that Update() switches off, so hiding the
  // panel leaves the component's own object active.
  auto* a = raiz->AddComponent<AvisoDoPerfil>();
  a->texto = t;
  a->painel = painel;
  a->mostrarAte_ = Time::unscaledTime + kSegundosNoInicio;
  a->cena_ = Engine::Get().activeSceneName();
  Unico() = a;
  Report::AddSection("profile_notice", [] {
    const std::string v = Visivel();
    return v.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json(v);
  });
#endif
}

void AvisoDoPerfil::Update() {
  if (Engine::Get().activeSceneName() != cena_) {
    cena_ = Engine::Get().activeSceneName();
    // The later deadline wins, so a scene change never shortens the notice: a change at 3 s keeps
    // 14 (3 + 8 is only 11), one at 10 s moves it to 18.
    mostrarAte_ = std::max(mostrarAte_, Time::unscaledTime + kSegundosAposCena);
  }
  // The language may have changed in the options meanwhile.
  if (texto) texto->text = Texto(Opcoes::GetOpcoes().GetIdioma(), PlayerPrefs::LastError());
  if (painel) painel->SetActive(Time::unscaledTime < mostrarAte_);
}

}  // namespace game
