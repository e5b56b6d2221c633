#pragma once
// The kinds of line Zandorinho speaks, and their names as the run asks for them by message.
#include <optional>
#include <string_view>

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

// "PULAR" → PULAR; none for a name that is no kind.
std::optional<TipoDeFalaZandorinho> TipoDeFalaPorNome(std::string_view nome);
const char* NomeDoTipoDeFala(TipoDeFalaZandorinho t);

}  // namespace game
