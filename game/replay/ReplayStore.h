#pragma once
// The replays kept beside the profile, in its folder's "replays/": the last 20 runs and the
// best run of each record. Every file, and the list of them, is written whole or not at all.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "game/replay/Replay.h"

namespace game {

class ReplayStore {
 public:
  struct Entrada {
    int64_t numero = 0;   // grows with every run kept
    std::string arquivo;  // the file's name inside the folder
    int pontos = 0, distancia = 0, moedas = 0, esmeraldas = 0, latifas = 0;
    bool diaria = false, terminada = false;
    std::string data;
    int64_t gravadaEm = 0;
    std::vector<std::string> recordes;  // "pontos", "distancia", … this run holds
  };
  static constexpr int kUltimas = 20;

  // Empty when the profile lives in memory only (nothing is kept then).
  static std::filesystem::path Pasta();
  static bool Guardar(const Replay& r, std::string& erro);
  // Most recent first.
  static std::vector<Entrada> Lista();
  // The runs that hold a record, best score first.
  static std::vector<Entrada> Melhores();
  static std::filesystem::path Caminho(const Entrada& e) { return Pasta() / e.arquivo; }
  // Reads and checks a replay file against this build; `deOutraVersao` tells a file of
  // another version or build (sound, but not playable here) from a damaged or missing one.
  static bool Ler(const std::filesystem::path& arquivo, Replay& r, std::string& erro, bool* deOutraVersao = nullptr);
  // Copies run N of the list (1: the most recent) to `destino`.
  static bool Exportar(int n, const std::filesystem::path& destino, std::string& erro);
};

}  // namespace game
