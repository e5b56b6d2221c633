#include "game/online/TextosOnline.h"

#include <array>

#include "game/progression/Opcoes.h"

namespace game {

namespace {
using Linha = std::array<std::string, 5>;  // English, Portuguese, Spanish, German, French
const std::array<Linha, static_cast<size_t>(TextoOnline::CONTAGEM)>& Tabela() {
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
  }};
  return t;
}
}  // namespace

const std::string& TextoDoOnline(TextoOnline t) {
  int i = static_cast<int>(Opcoes::GetOpcoes().GetIdioma());
  if (i < 0 || i >= 5) i = 0;
  return Tabela()[static_cast<size_t>(t)][static_cast<size_t>(i)];
}

}  // namespace game
