#pragma once
// One score line of the end of a run: a value and whether it broke the record.
#include <array>

namespace game {

enum class NomePlacar : int { PONTOS = 0, DISTANCIA = 1, MOEDAS = 2, ESMERALDAS = 3, LATIFAS = 4 };

class Placar {
 public:
  static constexpr int kLinhas = 5;
  using Linhas = std::array<Placar, kLinhas>;  // indexed by NomePlacar

  Placar() = default;
  Placar(int valor, bool highscore) : valor_(valor), highscore_(highscore) {}
  int GetValor() const { return valor_; }
  bool Highscore() const { return highscore_; }

  // The lines of the last finished run, kept for the score screen.
  static void SetPlacarFinal(const Linhas& linhas);
  static const Linhas& GetPlacarFinal();
  static const Placar& Linha(NomePlacar n);

 private:
  int valor_ = 0;
  bool highscore_ = false;
};

}  // namespace game
