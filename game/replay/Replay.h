#pragma once
// A recorded run: what it started from (build, seed, the profile it was played with, the
// clocks), every frame's duration and input, and how it ended. Stored as a small binary file
// (".zrun"): a plain header that says which build made it, then a deflated body of varints.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/Input.h"

namespace game {

// What a frame carries besides the player's touches and keys.
struct EventoDeReplay {
  enum Tipo : uint8_t { ENTRADA, PAUSA_APP, FOCO_APP, CONTROLES } tipo = ENTRADA;
  eng::InputEvent entrada{};  // ENTRADA
  int valor = 0;              // PAUSA_APP / FOCO_APP: 0 or 1; CONTROLES: controllers plugged in
};

struct QuadroDeReplay {
  int64_t ticks = 0;    // duration in 1/10000 s (unused when the run had a fixed frame time)
  uint32_t inicio = 0;  // first event in Replay::eventos
  uint32_t quantos = 0;
};

struct Replay {
  static constexpr uint32_t kVersao = 3;  // 2 added the owner tag, 3 the screen adjustment and the safe area
  static constexpr char kMagia[4] = {'Z', 'R', 'U', 'N'};

  // --- header ---
  uint32_t versao = kVersao;
  uint64_t contentHash = 0;  // the build's generated content: another build plays another game
  std::string versaoDoJogo;
  uint64_t seed = 0;
  bool diaria = false;
  std::string data;        // the UTC date of a daily run, YYYY-MM-DD
  bool terminada = false;  // false: the run was cut short (quit, given up)
  int larguraTela = 540, alturaTela = 960;
  int plataforma = 0;
  // The player's screen-size adjustment: it places the buttons a tap can press mid-run
  // (the pause panel's, the revive's), so the same taps need the same layout.
  float ajusteTela = 1.0f;
  // The edges a notch or a home bar took from the screen, in pixels (top, right, bottom,
  // left): they move the pause button and the panels the same way.
  float areaSegura[4] = {0, 0, 0, 0};
  double dtFixo = 0.0;  // > 0: every frame lasted exactly this long
  // The clocks as the run's scene was built.
  double tempo = 0.0, tempoSemEscala = 0.0, acumuladorFixo = 0.0;
  float escalaDeTempo = 1.0f;
  int64_t quadroInicial = 0;
  std::string perfil;     // the save record the run was played with
  int64_t gravadaEm = 0;  // seconds since 1970 (UTC), for the list of runs
  // The recording device's owner tag (ServicoOnline::DonoDasCorridas), empty offline: the
  // online boards rank a replay only for the account that device signs in to.
  std::string dono;
  // With an owner, a run's track is drawn from the tag and this salt (ServicoOnline::SeedDoDono),
  // so a replay whose owner is rewritten no longer matches its own track. 0 without one.
  uint64_t sal = 0;

  // --- frames ---
  std::vector<QuadroDeReplay> quadros;
  std::vector<EventoDeReplay> eventos;

  // --- how it ended ---
  uint64_t hashFinal = 0;
  int pontos = 0, distancia = 0, moedas = 0, esmeraldas = 0, latifas = 0;

  double Duracao(size_t i) const { return dtFixo > 0 ? dtFixo : static_cast<double>(quadros[i].ticks) / 10000.0; }

  // The whole file.
  std::string Codificar() const;
  // Reads a file made by Codificar. False with the cause in `erro` for a file that is cut,
  // damaged, of an unknown version or (when `contentHashEsperado` is not 0) of another build.
  static bool Decodificar(std::string_view bytes, Replay& out, std::string& erro, uint64_t contentHashEsperado = 0);
  // Whether `bytes` begin as a replay of another format version or (when
  // `contentHashEsperado` is not 0) of another build: well made, but not for this game.
  static bool DeOutraVersao(std::string_view bytes, uint64_t contentHashEsperado = 0);
};

}  // namespace game
