#pragma once
// The daily run: one track a day, the same for every player. Its seed comes from the UTC
// date alone; it is run on foot, with no default ride and no revive, so nobody can buy an
// advantage. The day's best is kept in the preference store beside the profile.
#include <cstdint>
#include <string>
#include <string_view>

#include "game/player/RegrasDaPartida.h"

namespace game {

class CorridaDiaria {
 public:
  // "YYYY-MM-DD" for today in UTC, or the date set with UsarData (--date).
  static std::string Hoje();
  // False (nothing changed) unless `data` is a real calendar date written YYYY-MM-DD.
  static bool UsarData(std::string_view data);
  static bool DataValida(std::string_view data);
  // The seed of a date's run: a fixed function of the date's text.
  static uint64_t Seed(std::string_view data);

  // Starts today's run as the menu entry does: the game scene is built afresh with the day's seed.
  static void Iniciar();
  // Taken by the recorder as the run's scene is built.
  static bool PegarPendente();
  // True from the build of a daily run's scene until the next scene.
  static bool Ativa() { return RegrasDaPartida::corridaDiaria; }
  static void SetAtiva(bool v) { RegrasDaPartida::corridaDiaria = v; }

  // The best score of `data` (0 when not run that day) and recording a result.
  static int Melhor(std::string_view data);
  static void RegistrarResultado(std::string_view data, int pontos);
  // True once per new day, until MarcarDiaVisto: the menu announces the new track.
  static bool DiaNovo();
  static void MarcarDiaVisto();

  static constexpr const char* kChave = "corrida_diaria";

 private:
  static inline bool pendente_ = false;
};

}  // namespace game
