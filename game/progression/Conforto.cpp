/*
 * Keeps one process-wide settings object and moves it to and from a JSON preference. Carregar
 * starts from the defaults, lays the stored values over them and applies the text scale; Salvar
 * writes the current state back. Changes live only in memory until Salvar runs. Associar and
 * DeJson both keep the action keys distinct and within what TeclaAceita allows.
 */
#include "game/progression/Conforto.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/gui/GUI.h"
#include "engine/services/PlayerPrefs.h"

namespace game {

namespace {
Conforto& Global() {
  static Conforto c;
  return c;
}
// Indexed by AcaoDoTeclado, so the order must match the enum. These names are also the stored JSON
// keys: renaming one makes its saved binding unreadable.
constexpr const char* kNomesDasAcoes[kAcoesDoTeclado] = {"left", "right", "jump"};
}  // namespace

Conforto& Conforto::Get() { return Global(); }

void Conforto::Carregar() {
  Conforto& c = Global();
  c = Conforto();
  c.DeJson(eng::PlayerPrefs::GetString(kChave, ""));
  c.Aplicar();
}

void Conforto::Salvar() { eng::PlayerPrefs::SetString(kChave, Global().ParaJson()); }

void Conforto::Descartar() {
  Global() = Conforto();
  Global().Aplicar();
}

bool Conforto::TeclaAceita(eng::KeyCode k) {
  using K = eng::KeyCode;
  switch (k) {
    case K::None:
    case K::Escape:
    case K::Backspace:
    case K::Tab:
    case K::F11:
    case K::P:
    case K::JoystickA:
    case K::JoystickB:
    case K::JoystickStart:
    case K::Count:
      return false;
    // Any key not listed above can be bound, so a new key the menus depend on has to be added to
    // the list.
    default:
      return true;
  }
}

bool Conforto::Associar(AcaoDoTeclado a, eng::KeyCode k) {
  if (!TeclaAceita(k)) return false;
  const size_t i = static_cast<size_t>(a);
  // With the default keys, binding RightArrow to PULAR gives DIREITA the UpArrow that PULAR had.
  for (size_t j = 0; j < teclas.size(); ++j)
    if (j != i && teclas[j] == k) teclas[j] = teclas[i];
  teclas[i] = k;
  return true;
}

void Conforto::Aplicar() const { eng::GUI::textScale = textoGrande ? kEscalaTextoGrande : 1.0f; }

std::string Conforto::ParaJson() const {
  nlohmann::ordered_json j;
  j["subtitles"] = legendas;
  j["reduced_motion"] = movimentoReduzido;
  j["large_text"] = textoGrande;
  j["one_hand_taps"] = toqueUmaMao;
  j["voice"] = vozes;
  nlohmann::ordered_json k = nlohmann::ordered_json::object();
  for (int i = 0; i < kAcoesDoTeclado; ++i) k[kNomesDasAcoes[i]] = eng::KeyCodeName(teclas[static_cast<size_t>(i)]);
  j["keys"] = std::move(k);
  return j.dump();
}

void Conforto::DeJson(std::string_view texto) {
  if (texto.empty()) return;
  // With exceptions off, broken text yields a discarded value, which fails the is_object test just
  // as a bare number or list does.
  auto j = nlohmann::json::parse(texto, nullptr, false);
  if (!j.is_object()) {
    eng::Log::Warning("preferencias de conforto ilegiveis; ficam as de fabrica");
    return;
  }
  auto booleano = [&](const char* nome, bool& campo) {
    // A value of the wrong type is ignored, so "voice": 1 leaves vozes as it was.
    if (auto it = j.find(nome); it != j.end() && it->is_boolean()) campo = it->get<bool>();
  };
  booleano("subtitles", legendas);
  booleano("reduced_motion", movimentoReduzido);
  booleano("large_text", textoGrande);
  booleano("one_hand_taps", toqueUmaMao);
  booleano("voice", vozes);
  if (auto k = j.find("keys"); k != j.end() && k->is_object()) {
    // Works on a copy so the duplicate check sees the final set. A missing action keeps its
    // current key, which can itself collide: if only "left" is stored, with the right arrow, it
    // clashes with DIREITA's default.
    std::array<eng::KeyCode, kAcoesDoTeclado> lidas = teclas;
    for (int i = 0; i < kAcoesDoTeclado; ++i) {
      auto it = k->find(kNomesDasAcoes[i]);
      if (it == k->end() || !it->is_string()) continue;
      const eng::KeyCode kc = eng::KeyCodeFromName(it->get<std::string>());
      if (TeclaAceita(kc)) lidas[static_cast<size_t>(i)] = kc;
    }
    // Two actions on one key cannot be played: such a set falls back to the defaults.
    bool repetida = false;
    for (size_t a = 0; a < lidas.size(); ++a)
      for (size_t b = a + 1; b < lidas.size(); ++b) repetida = repetida || lidas[a] == lidas[b];
    teclas = repetida ? TeclasPadrao() : lidas;
  }
}

}  // namespace game
