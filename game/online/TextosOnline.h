#pragma once
// The online texts (leaderboard screen, the options' switch) in the five languages, looked up
// in the language of the options record.
#include <string>

namespace game {

enum class TextoOnline : int {
  PLACARES,          // the screen's title and the stats menu's button
  MELHOR_PONTUACAO,  // the five tabs
  MELHOR_DISTANCIA,
  PONTUACAO_TOTAL,
  DISTANCIA_TOTAL,
  HOJE,
  SEU_RANK,      // "Your rank: #" (the number follows)
  SEM_RANK,      // not on this board yet
  DESCONECTADO,  // not signed in
  SEM_RESPOSTA,  // the service did not answer
  ONLINE,        // the options' switch
  NA_FILA,       // "runs waiting to be sent: #"
  CONTAGEM
};

const std::string& TextoDoOnline(TextoOnline t);

}  // namespace game
