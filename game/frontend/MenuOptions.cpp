/*
 * Runs the options submenu between the sliders, the profile's options and the comfort settings.
 * Opening copies the stored values into the sliders; releasing the pointer snaps them and writes
 * back only what differs. While a key is awaited for a binding, Update gives the frame to that
 * wait instead. Language and sign-in changes take effect at once, and the profile is saved on
 * closing, pausing or quitting.
 */
#include "game/frontend/MenuOptions.h"

#include "engine/input/Input.h"
#include "game/localization/Textos.h"
#include "game/online/ServicoOnline.h"
#include "game/progression/Conforto.h"
#include "game/progression/Opcoes.h"
#include "game/progression/PlayerInfo.h"
#include "game/progression/Utilidades.h"
#include "game/shared/EstadoDaFrente.h"

namespace game {

const char* MenuOptions::GetIdiomaString(Idioma i) {
  switch (i) {
    case Idioma::ENGLISH:
      return "English";
    case Idioma::PORTUGUESE:
      return "Português";
    case Idioma::SPANISH:
      return "Español";
    case Idioma::GERMAN:
      return "Deutsch";
    case Idioma::FRENCH:
      return "Français";
  }
  return "";
}

void MenuOptions::Awake() {
  // The member hides the namespace constant of the same name, hence the qualifier.
  numeroDeIdiomas = game::numeroDeIdiomas;
  SubMenuPrincipal::Awake();
}

void MenuOptions::VincularAoAtivar() {
  // The base binding comes first, since the lines below read through playerInfo.
  SubMenuPrincipal::VincularAoAtivar();
  opcoes = &playerInfo->GetOpcoes();
  audioSlider = static_cast<float>(opcoes->GetAudioEmInt());
  vibrarSlider = static_cast<float>(opcoes->GetVibrarEmInt());
  dicasSlider = static_cast<float>(opcoes->GetDicasEmInt());
  modoEconomicoSlider = static_cast<float>(opcoes->GetModoEconomicoEmInt());
  socialSlider = static_cast<float>(opcoes->GetSocialEmInt());
  idioma = opcoes->GetIdioma();
  idiomaStr = GetIdiomaString(idioma);
  const Conforto& c = Conforto::Get();
  legendasSlider = c.legendas ? 1.0f : 0.0f;
  movimentoReduzidoSlider = c.movimentoReduzido ? 1.0f : 0.0f;
  textoGrandeSlider = c.textoGrande ? 1.0f : 0.0f;
  toqueUmaMaoSlider = c.toqueUmaMao ? 1.0f : 0.0f;
  vozesSlider = c.vozes ? 1.0f : 0.0f;
  // Each opening starts outside the accessibility page with no key awaited, whatever state the
  // last one was left in.
  paginaAcessibilidade = false;
  acaoAguardandoTecla = -1;
  EstadoDaFrente::Abrir("options");
}

void MenuOptions::OnDisable() {
  EstadoDaFrente::Fechar("options");
  SubMenuPrincipal::OnDisable();
}

void MenuOptions::Update() {
  // A release during a key wait, or in the frame that ends it, does not check the sliders.
  if (LerTeclaAguardada()) return;
  if (eng::Input::GetMouseButtonUp(0)) VerificarValores();
}

void MenuOptions::VerificarValores() {
  if (!opcoes) return;
  // Holding the slider by reference lets the loop write the snapped value back to the member; the
  // setter is a member pointer, so one loop serves four options.
  struct Linha {
    float& slider;
    int atual;
    void (Opcoes::*aplicar)(bool);
  };
  Linha linhas[] = {{audioSlider, opcoes->GetAudioEmInt(), &Opcoes::SetAudio},
                    {vibrarSlider, opcoes->GetVibrarEmInt(), &Opcoes::SetVibrar},
                    {dicasSlider, opcoes->GetDicasEmInt(), &Opcoes::SetDicas},
                    {modoEconomicoSlider, opcoes->GetModoEconomicoEmInt(), &Opcoes::SetModoEconomico}};
  for (Linha& l : linhas) {
    l.slider = Utilidades::FloatToBoolean(l.slider) ? 1.0f : 0.0f;
    if (static_cast<int>(l.slider) != l.atual) {
      (opcoes->*l.aplicar)(Utilidades::FloatToBoolean(l.slider));
      Utilidades::SomDeClique();
    }
  }
  // Handled apart from the table because a change must also sign in or out, not just store a flag.
  socialSlider = Utilidades::FloatToBoolean(socialSlider) ? 1.0f : 0.0f;
  if (static_cast<int>(socialSlider) != opcoes->GetSocialEmInt()) {
    if (socialSlider > 0.5f)
      LogarNoSocial();
    else
      DeslogarDoSocial();
    Utilidades::SomDeClique();
  }
  Conforto& c = Conforto::Get();
  struct LinhaConforto {
    float& slider;
    bool& campo;
  };
  LinhaConforto conforto[] = {{legendasSlider, c.legendas},
                              {movimentoReduzidoSlider, c.movimentoReduzido},
                              {textoGrandeSlider, c.textoGrande},
                              {toqueUmaMaoSlider, c.toqueUmaMao},
                              {vozesSlider, c.vozes}};
  // However many comfort settings changed, they are applied once, with one click sound.
  bool mudou = false;
  for (LinhaConforto& l : conforto) {
    const bool v = Utilidades::FloatToBoolean(l.slider);
    l.slider = v ? 1.0f : 0.0f;
    if (v != l.campo) {
      l.campo = v;
      mudou = true;
    }
  }
  if (mudou) {
    c.Aplicar();
    Utilidades::SomDeClique();
  }
}

// An action outside 0 to kAcoesDoTeclado - 1 becomes -1, so it cancels a wait instead of starting
// one.
void MenuOptions::AguardarTecla(int acao) { acaoAguardandoTecla = acao >= 0 && acao < kAcoesDoTeclado ? acao : -1; }

bool MenuOptions::LerTeclaAguardada() {
  if (acaoAguardandoTecla < 0) return false;
  // Tested before the scan, so Escape cancels and is never offered to Associar.
  if (eng::Input::GetKeyDown(eng::KeyCode::Escape)) {
    acaoAguardandoTecla = -1;
    return true;
  }
  // If several keys go down in one frame, only the lowest code is tried.
  for (int k = 1; k < static_cast<int>(eng::KeyCode::Count); ++k) {
    const auto kc = static_cast<eng::KeyCode>(k);
    if (!eng::Input::GetKeyDown(kc)) continue;
    // A key the menus keep for themselves is refused; the wait goes on.
    if (Conforto::Get().Associar(static_cast<AcaoDoTeclado>(acaoAguardandoTecla), kc)) {
      acaoAguardandoTecla = -1;
      Utilidades::SomDeClique();
    }
    return true;
  }
  return true;
}

void MenuOptions::LogarNoSocial() {
  if (opcoes) opcoes->SetSocial(true);
  ServicoOnline::Get().Entrar();
}

void MenuOptions::DeslogarDoSocial() {
  if (opcoes) opcoes->SetSocial(false);
  ServicoOnline::Get().Sair();
}

// Steps by one wrap: with five languages, 4 + 1 = 5 becomes 0 and 0 - 1 = -1 becomes 4. A larger
// step would land on an end, not carry over.
void MenuOptions::TrocarIdioma(int sentido) {
  int i = static_cast<int>(idioma) + sentido;
  if (i >= numeroDeIdiomas) i = 0;
  if (i < 0) i = numeroDeIdiomas - 1;
  idioma = static_cast<Idioma>(i);
  Textos::TrocarIdioma(idioma);
  idiomaStr = GetIdiomaString(idioma);
  if (opcoes) opcoes->SetIdioma(idioma);
  Utilidades::SomDeClique();
}

void MenuOptions::Salvar() {
  if (playerInfo) playerInfo->Salvar(true, false);
}

// The order matters: sliders are written to the options first, so the save includes them.
void MenuOptions::Fechar() {
  VerificarValores();  // a slider let go in the same frame counts
  Salvar();
  SubMenuPrincipal::Fechar();
}

// A phone may never come back from the background: what was changed is kept now.
void MenuOptions::OnApplicationPause(bool pausado) {
  if (pausado && isActiveAndEnabled()) Salvar();
}

// The enabled test keeps a closed menu from saving.
void MenuOptions::OnApplicationQuit() {
  if (isActiveAndEnabled()) Salvar();
}

}  // namespace game
