/*
 * Looks up one online text by its kind and returns it in the language currently set in the
 * options. The kind picks a row of a fixed table and the language picks one of its five columns,
 * so the numeric order of both enums is part of the data. The table is built once and then only
 * read; the language is read again at each lookup, which lets a change in the options show the
 * next time a screen asks for its text.
 */
#include "game/online/TextosOnline.h"

#include <array>

#include "game/progression/Opcoes.h"

namespace game {

namespace {
using Linha = std::array<std::string, 5>;  // English, Portuguese, Spanish, German, French
// Row n holds the text of the TextoOnline entry with value n. CONTAGEM, the last entry, gives the
// row count, so it must stay last in the enum. A function-local static is built on the first call,
// which keeps the strings usable even if other static initialisers ask for a text early.
const std::array<Linha, static_cast<size_t>(TextoOnline::CONTAGEM)>& Tabela() {
  // Rows are matched to the enum by position alone. A new text needs its enum entry and its row at
  // the same place: a row inserted one place too early shifts the texts after it without a compile
  // error. Too many rows do not compile, but a missing row leaves an empty string at the end, and
  // a missing language leaves one in the last column. The two "Friends" rows serve different
  // entries, VISTA_AMIGOS and AMIGOS, so neither can be dropped as a duplicate.
  static const std::array<Linha, static_cast<size_t>(TextoOnline::CONTAGEM)> t = {{
      {"Leaderboards", "Placares", "Clasificaciones", "Bestenlisten", "Classements"},
      {"Best score", "Melhor pontuação", "Mejor puntuación", "Bester Punktestand", "Meilleur score"},
      {"Best distance", "Melhor distância", "Mejor distancia", "Beste Distanz", "Meilleure distance"},
      {"Total score", "Pontuação total", "Puntuación total", "Punkte gesamt", "Score total"},
      {"Total distance", "Distância total", "Distancia total", "Distanz gesamt", "Distance totale"},
      {"Today's run", "Corrida do dia", "Carrera del día", "Tageslauf", "Course du jour"},
      {"Your rank: #", "Sua posição: #", "Tu puesto: #", "Dein Platz: #", "Votre rang : #"},
      {"Not ranked yet: finish a run", "Ainda sem posição: termine uma corrida", "Aún sin puesto: termina una carrera",
       "Noch kein Platz: beende einen Lauf", "Pas encore classé : finissez une course"},
      {"Turn Online on in the options to compete", "Ligue o Online nas opções para competir",
       "Activa Online en las opciones para competir", "Schalte Online in den Optionen ein",
       "Activez En ligne dans les options pour jouer"},
      {"The leaderboards do not answer. Your runs wait and are sent later.",
       "Os placares não respondem. Suas corridas esperam e vão depois.",
       "Las clasificaciones no responden. Tus carreras esperan y se envían luego.",
       "Die Bestenlisten antworten nicht. Deine Läufe warten und gehen später.",
       "Les classements ne répondent pas. Vos courses attendent et partiront plus tard."},
      {"Online", "Online", "En línea", "Online", "En ligne"},
      {"Runs waiting to be sent: #", "Corridas esperando envio: #", "Carreras por enviar: #", "Läufe zum Senden: #",
       "Courses en attente : #"},
      {"Account & friends", "Conta e amigos", "Cuenta y amigos", "Konto & Freunde", "Compte et amis"},
      {"Around me", "Perto de mim", "A mi alrededor", "Um mich herum", "Autour de moi"},
      {"Friends", "Amigos", "Amigos", "Freunde", "Amis"},
      {"Name: ", "Nome: ", "Nombre: ", "Name: ", "Nom : "},
      {"Your friend code: ", "Seu código de amigo: ", "Tu código de amigo: ", "Dein Freundescode: ",
       "Votre code ami : "},
      {"Play on another device", "Jogar em outro aparelho", "Jugar en otro dispositivo", "Auf einem anderen Gerät",
       "Jouer sur un autre appareil"},
      {"Make a link code", "Gerar código de ligação", "Crear código de enlace", "Verknüpfungscode erstellen",
       "Créer un code de liaison"},
      {"Enter it on the other device within # min. It works once.",
       "Digite no outro aparelho em até # min. Vale uma vez.",
       "Escríbelo en el otro dispositivo antes de # min. Sirve una vez.",
       "Gib ihn binnen # Min. am anderen Gerät ein. Er gilt einmal.",
       "Saisissez-le sur l'autre appareil sous # min. Il sert une fois."},
      {"Enter a link code", "Digitar código de ligação", "Escribir código de enlace", "Verknüpfungscode eingeben",
       "Saisir un code de liaison"},
      {"Friends", "Amigos", "Amigos", "Freunde", "Amis"},
      {"No friends yet: add one with their friend code", "Nenhum amigo ainda: adicione pelo código de amigo",
       "Aún sin amigos: añade uno con su código", "Noch keine Freunde: füge einen per Code hinzu",
       "Pas encore d'amis : ajoutez-en un par son code"},
      {"Add a friend", "Adicionar amigo", "Añadir amigo", "Freund hinzufügen", "Ajouter un ami"},
      {"Link code from your other device", "Código de ligação do outro aparelho",
       "Código de enlace del otro dispositivo", "Code vom anderen Gerät", "Code de liaison de l'autre appareil"},
      {"Your friend's code", "Código do seu amigo", "Código de tu amigo", "Code deines Freundes", "Code de votre ami"},
      {"Erase", "Apagar", "Borrar", "Löschen", "Effacer"},
      {"OK", "OK", "OK", "OK", "OK"},
      {"This device is now on the account of #", "Este aparelho agora está na conta de #",
       "Este dispositivo ya está en la cuenta de #", "Dieses Gerät gehört jetzt zum Konto von #",
       "Cet appareil est maintenant sur le compte de #"},
      {"That code is wrong, used or expired", "Esse código está errado, usado ou vencido",
       "Ese código es incorrecto, ya usado o caducado", "Der Code ist falsch, benutzt oder abgelaufen",
       "Ce code est faux, déjà utilisé ou expiré"},
      {"Friend added", "Amigo adicionado", "Amigo añadido", "Freund hinzugefügt", "Ami ajouté"},
      {"No player has that friend code", "Nenhum jogador tem esse código", "Ningún jugador tiene ese código",
       "Kein Spieler hat diesen Code", "Aucun joueur n'a ce code"},
      {"The service does not answer. Check the connection and try again.",
       "O serviço não responde. Verifique a conexão e tente de novo.",
       "El servicio no responde. Revisa la conexión e inténtalo otra vez.",
       "Der Dienst antwortet nicht. Prüfe die Verbindung und versuch es erneut.",
       "Le service ne répond pas. Vérifiez la connexion et réessayez."},
      {"Try again", "Tentar de novo", "Reintentar", "Erneut versuchen", "Réessayer"},
      {"Its progress and this device's are merged: nothing is lost.",
       "O progresso de lá e o deste aparelho se juntam: nada se perde.",
       "Su progreso y el de este dispositivo se juntan: nada se pierde.",
       "Sein Fortschritt und der dieses Geräts werden vereint: nichts geht verloren.",
       "Sa progression et celle de cet appareil sont réunies : rien n'est perdu."},
  }};
  return t;
}
}  // namespace

// The reference points into the static table, so nothing is copied and it stays valid while the
// program runs. It does not follow a later language change: a caller that keeps it goes on showing
// the old language until it asks again. A '#' in the text comes back as it stands, since no number
// or name is filled in here.
const std::string& TextoDoOnline(TextoOnline t) {
  // The language's numeric value is used directly as the column, so it must follow the order given
  // at Linha: 0 reads English, 1 Portuguese, 4 French.
  int i = static_cast<int>(Opcoes::GetOpcoes().GetIdioma());
  // A value outside the five columns falls back to English: 5 or -1 both become 0. A sixth
  // language needs this limit, the size of Linha and the rows changed together.
  if (i < 0 || i >= 5) i = 0;
  // Row first, then column: HOJE is 5, so with language 3 this reads t[5][3], "Tageslauf". Only
  // the language is range-checked above; t must be a real entry below CONTAGEM, because operator[]
  // does no check.
  return Tabela()[static_cast<size_t>(t)][static_cast<size_t>(i)];
}

}  // namespace game
