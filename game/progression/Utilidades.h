#pragma once
// Interface sounds and the small conversions every screen shares.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace eng {
class AudioClip;
}

namespace game {

class Utilidades {
 public:
  static int BooleanToInt(bool vl) { return vl ? 1 : 0; }
  static bool FloatToBoolean(float vl) { return vl > 0.5f; }

  // Each loads its clip on first use and plays it once where the run's main camera stands.
  static void SomDeClique();
  static void SomDeAlternarBotoes();
  static void SomDeComprar();
  static void SomDeEquipar();
  static void SomDeDesequipar();
  static void SomDeAbrirFecharMenu();

  static std::string GetHashtagDaPlataforma() { return "GooglePlay"; }
  static void OcultarCursor();
  static void MostrarCursor();

  // The reward pattern "0,0": thousands grouped, at least two digits ("05", "1,250").
  // The group separator follows the game's language (",", "." or a no-break space).
  static std::string FormatarNumero(long long valor);
  static std::string FormatarNumero(long long valor, std::string_view separador);

  // Where one-shot interface sounds play: the run controller may install its main camera here;
  // otherwise the active camera tagged "MainCamera", else the origin.
  static void SetPosicaoDosSons(std::function<eng::Vector3()> fonte);
  static eng::Vector3 PosicaoDosSons();
  static constexpr const char* kTagDaCamera = "MainCamera";

  // How clips are loaded and played; the engine's audio by default. Tests count through these.
  using Carregador = std::function<eng::AudioClip*(std::string_view caminho)>;
  using Tocador = std::function<void(eng::AudioClip* clip, const eng::Vector3& posicao, float volume)>;
  static void SetAudio(Carregador carregar, Tocador tocar);
  // Forgets the loaded clips and restores the engine's audio.
  static void RestaurarAudio();
};

}  // namespace game
