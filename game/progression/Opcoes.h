#pragma once
// The player's settings. One record is process-wide; the profile owns it and saves it as
// the "op" object. Audio and economy mode act on the device as soon as they are set.
#include <memory>
#include <optional>

#include "engine/services/Application.h"
#include "game/localization/Idioma.h"

namespace game {

class Opcoes {
 public:
  // Stores vibration without vibrating, then applies the other settings through their setters.
  Opcoes(bool v, bool a, Idioma i, bool d, bool m, bool g);

  // The process-wide record; created with the defaults on first use.
  static Opcoes& GetOpcoes();
  static std::shared_ptr<Opcoes> GetOpcoesCompartilhadas();
  static void SetOpcoes(std::shared_ptr<Opcoes> o);
  // Forgets the process-wide record (a fresh process in tests and profile commands).
  static void Descartar();

  void SetModoEconomico(bool vl);
  void SetVibrar(bool vl);
  void SetAudio(bool vl);
  void SetIdioma(Idioma vl) { idioma = vl; }
  void SetDicas(bool vl) { dicas = vl; }
  void SetSocial(bool vl) { social = vl; }

  int GetAudioEmInt() const { return audio ? 1 : 0; }
  bool GetAudio() const { return audio; }
  int GetDicasEmInt() const { return dicas ? 1 : 0; }
  bool GetDicas() const { return dicas; }
  int GetVibrarEmInt() const { return vibrar ? 1 : 0; }
  bool GetVibrar() const { return vibrar; }
  int GetModoEconomicoEmInt() const { return modoEconomico ? 1 : 0; }
  bool GetModoEconomico() const { return modoEconomico; }
  int GetSocialEmInt() const { return social ? 1 : 0; }
  bool GetSocial() const { return social; }
  Idioma GetIdioma() const { return idioma; }

  // The frame-rate cap only applies on phones; tests stand in for one here.
  static void SimularPlataforma(std::optional<eng::RuntimePlatform> p);
  static eng::RuntimePlatform Plataforma();

  static constexpr int kQuadrosEconomico = 30;
  static constexpr int kQuadrosNormal = 60;

 private:
  bool vibrar = true;
  bool audio = true;
  Idioma idioma = Idioma::ENGLISH;
  bool dicas = true;
  bool modoEconomico = false;
  bool social = false;
};

}  // namespace game
