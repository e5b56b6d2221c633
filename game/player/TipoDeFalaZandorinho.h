#pragma once
// The kinds of line Zandorinho speaks, how a line is asked for, and the kinds' names as the
// report shows them.

namespace game {

enum class TipoDeFalaZandorinho {
  PISOU_OBSTACULO = 0,
  FIM_DE_JOGO = 1,
  MORRENDO = 2,
  RIMAR = 3,
  PULAR = 4,
  PEGANDO_MOEDAS = 5,
  BATER = 6,
  REVIVER = 7,
  ESMERALDAS = 8,
  RIMAR_CHEGANDO_DESERTO = 9,
  RIMAR_CHEGANDO_CAVERNA = 10,
  RIMAR_CHEGANDO_RUINAS = 11,
  COLISAO_HORIZONTAL = 12,
  INICIO_PARTIDA = 13,
  // Saving a latifa on the track.
  SALVOU_LATIFA = 14,
};

inline constexpr int kTiposDeFala = 15;

// Politely (only when silent), at once (cutting the current line) or protected (no cut for
// the next few seconds).
enum class ModoDeFala { Educado, Imediato, SemInterrupcoes };

// "PULAR" for PULAR; "?" for a value that is no kind.
const char* NomeDoTipoDeFala(TipoDeFalaZandorinho t);

}  // namespace game
