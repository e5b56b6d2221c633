#pragma once
// The player's comfort and accessibility settings: subtitles, the voice's own mute, reduced
// motion, larger text, one-hand taps and the run's keys. Kept under their own preference key beside the profile,
// so the save record itself keeps the shape every earlier version reads.
#include <array>
#include <string>
#include <string_view>

#include "engine/input/Input.h"

namespace game {

// The run's actions a key can be bound to, in the order the options list them.
enum class AcaoDoTeclado { ESQUERDA = 0, DIREITA = 1, PULAR = 2 };
inline constexpr int kAcoesDoTeclado = 3;

class Conforto {
 public:
  static constexpr const char* kChave = "conforto";
  // Text grows by this much with the larger text on (only as far as its box allows).
  static constexpr float kEscalaTextoGrande = 1.25f;

  // The process-wide settings (the defaults until Carregar runs).
  static Conforto& Get();
  // Reads the preference key; an unreadable or partial value keeps the defaults for what is missing.
  static void Carregar();
  static void Salvar();
  // Back to the defaults (a fresh process in tests).
  static void Descartar();

  bool legendas = false;
  bool movimentoReduzido = false;
  bool textoGrande = false;
  bool toqueUmaMao = false;
  bool vozes = true;  // off: Zandorinho's lines play silent (their subtitles still show)
  std::array<eng::KeyCode, kAcoesDoTeclado> teclas = TeclasPadrao();

  static std::array<eng::KeyCode, kAcoesDoTeclado> TeclasPadrao() {
    return {eng::KeyCode::LeftArrow, eng::KeyCode::RightArrow, eng::KeyCode::UpArrow};
  }
  eng::KeyCode Tecla(AcaoDoTeclado a) const { return teclas[static_cast<size_t>(a)]; }
  // Binds `k` to `a`; an action that had `k` takes `a`'s old key, so no key does two things
  // and no action is left without one. Keys the menus need (Escape, Backspace) are refused.
  bool Associar(AcaoDoTeclado a, eng::KeyCode k);
  static bool TeclaAceita(eng::KeyCode k);

  // Applies the text scale to the GUI (called whenever textoGrande changes or on load).
  void Aplicar() const;

  std::string ParaJson() const;
  void DeJson(std::string_view texto);
};

}  // namespace game
