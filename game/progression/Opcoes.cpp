#include "game/progression/Opcoes.h"

#include "engine/audio/AudioListener.h"
#include "game/progression/Utilidades.h"

namespace game {

namespace {
std::shared_ptr<Opcoes>& Global() {
  // The texts read the language from this record once it exists.
  static const bool fonte = (DefinirFonteDoIdioma([] { return Opcoes::GetOpcoes().GetIdioma(); }), true);
  (void)fonte;
  static std::shared_ptr<Opcoes> o;
  return o;
}
std::optional<eng::RuntimePlatform>& PlataformaSimulada() {
  static std::optional<eng::RuntimePlatform> p;
  return p;
}
}  // namespace

Opcoes::Opcoes(bool v, bool a, Idioma i, bool d, bool m, bool g) : vibrar(v) {
  SetAudio(a);
  SetIdioma(i);
  SetDicas(d);
  SetModoEconomico(m);
  SetSocial(g);
}

// The reference lasts only while some owner holds the record, so do not keep it across SetOpcoes
// or Descartar.
Opcoes& Opcoes::GetOpcoes() { return *GetOpcoesCompartilhadas(); }

std::shared_ptr<Opcoes> Opcoes::GetOpcoesCompartilhadas() {
  // Building the defaults runs the setters, so the first request also sets the volume and, on
  // phones, the frame cap to 60.
  if (!Global()) Global() = std::make_shared<Opcoes>(true, true, Idioma::ENGLISH, true, false, false);
  return Global();
}

void Opcoes::SetOpcoes(std::shared_ptr<Opcoes> o) { Global() = std::move(o); }
void Opcoes::Descartar() { Global().reset(); }

void Opcoes::SimularPlataforma(std::optional<eng::RuntimePlatform> p) { PlataformaSimulada() = p; }
eng::RuntimePlatform Opcoes::Plataforma() {
  return PlataformaSimulada() ? *PlataformaSimulada() : eng::Application::platform();
}

void Opcoes::SetModoEconomico(bool vl) {
  modoEconomico = vl;
  // Only phones trade smoothness for battery; desktops keep their own frame pacing.
  eng::RuntimePlatform p = Plataforma();
  if (p == eng::RuntimePlatform::Android || p == eng::RuntimePlatform::IPhonePlayer)
    eng::Application::targetFrameRate = vl ? kQuadrosEconomico : kQuadrosNormal;
}

void Opcoes::SetVibrar(bool vl) {
  vibrar = vl;
  // Switching it on buzzes once, so the player feels what was chosen.
  if (vl) eng::Device::Vibrate();
}

void Opcoes::SetAudio(bool vl) {
  audio = vl;
  eng::AudioListener::SetVolume(static_cast<float>(Utilidades::BooleanToInt(vl)));
  eng::AudioListener::SetPause(!vl);
}

}  // namespace game
