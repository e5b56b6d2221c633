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
  // The account page (from the leaderboards) and its code entry.
  CONTA,                  // its button and title
  VISTA_PERTO,            // the board's two views: the players around me ...
  VISTA_AMIGOS,           // ... and my friends
  NOME,                   // "Name: " (the account's name follows)
  SEU_CODIGO_DE_AMIGO,    // "Your friend code: " (the code follows)
  OUTRO_APARELHO,         // the section about a second device
  GERAR_CODIGO,           // make a link code
  CODIGO_INFO,            // "... within # min ..." (# is replaced)
  DIGITAR_CODIGO,         // enter a code from the other device
  AMIGOS,                 // the friends section
  SEM_AMIGOS,             // no friends yet
  ADICIONAR_AMIGO,        // add a friend by code
  TITULO_CODIGO_LIGACAO,  // the code entry's titles
  TITULO_CODIGO_AMIGO,
  APAGAR,         // erase the last letter
  CONFIRMAR,      // send the code
  LIGADO,         // this device moved onto the account "#"
  CODIGO_ERRADO,  // the link code was refused
  AMIGO_ADICIONADO,
  AMIGO_DESCONHECIDO,    // no player has that friend code
  SERVICO_SEM_RESPOSTA,  // offline, or the service is down
  TENTAR_DE_NOVO,        // retry the sign-in
  AVISO_LIGAR,           // what linking does to this device's progress
  CONTAGEM
};

const std::string& TextoDoOnline(TextoOnline t);

}  // namespace game
