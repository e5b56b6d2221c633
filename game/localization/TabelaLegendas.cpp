// What Zandorinho says in each recorded line (he speaks Portuguese) and its subtitle in the
// five languages. The Portuguese column is the text tools/sounds/generate.sh speaks.
#include "game/localization/TabelasDeTextos.h"

namespace game::tabelas {

namespace {
// The no-break space French sets before an exclamation mark; it keeps the mark from wrapping alone
// onto the next line. It is a macro because only literals join at compile time: "Hop" NBSP "!"
// becomes one string, which a constant variable could not do. The #undef after the table keeps the
// short name out of the code below.
#define NBSP "\u00A0"
// Each row holds a clip's resource path, then its texts in Idioma order. The compiler rejects a
// sixth text but not a missing one: the column left over is a null pointer, which LegendaDe
// returns as if the clip had no subtitle. A forgotten comma does the same harm more quietly, since
// two neighbouring literals merge and the later languages shift one column. Row order does not
// matter to the lookup, but if a path appears twice only the first row is found.
constexpr LinhaDeLegenda kLegendas[] = {
    {"Audio/Falas/pisou_obstaculo_1",
     {"Oops, stepped right on it!", "Opa, pisei em cima!", "¡Uy, lo pisé!", "Hoppla, draufgetreten!",
      "Oups, j'ai marché dessus" NBSP "!"}},
    {"Audio/Falas/pisou_obstaculo_2",
     {"Whoa, what a step!", "Ih, que degrau!", "¡Vaya escalón!", "Huch, was für 'ne Stufe!",
      "Oh là, quelle marche" NBSP "!"}},
    {"Audio/Falas/fim_de_jogo_1",
     {"Oh no! They got me!", "Ah, não! Me pegaram!", "¡Ay, no! ¡Me atraparon!", "Oh nein! Sie haben mich!",
      "Oh non" NBSP "! Ils m'ont eu" NBSP "!"}},
    {"Audio/Falas/fim_de_jogo_2",
     {"Next time, folks!", "Fica pra próxima, galera!", "¡Será la próxima, gente!", "Nächstes Mal, Leute!",
      "Ce sera pour la prochaine, les amis" NBSP "!"}},
    {"Audio/Falas/morrendo_1", {"Ouch!", "Aaai!", "¡Aaay!", "Autsch!", "Aïe" NBSP "!"}},
    {"Audio/Falas/morrendo_2",
     {"Ow, that hurt!", "Ui, essa doeu!", "¡Uy, eso dolió!", "Au, das tat weh!", "Aïe, ça fait mal" NBSP "!"}},
    {"Audio/Falas/bater_1",
     {"Uh-oh, lost my ride!", "Xi, perdi a carona!", "¡Uy, perdí el transporte!", "Oje, mein Gefährt ist weg!",
      "Zut, j'ai perdu ma monture" NBSP "!"}},
    {"Audio/Falas/bater_2",
     {"Yikes! There it goes!", "Eita! Lá se foi!", "¡Epa! ¡Ahí se fue!", "Hui! Weg ist es!",
      "Ouh là" NBSP "! Il est parti" NBSP "!"}},
    {"Audio/Falas/esmeraldas_1",
     {"An emerald!", "Uma esmeralda!", "¡Una esmeralda!", "Ein Smaragd!", "Une émeraude" NBSP "!"}},
    {"Audio/Falas/esmeraldas_2", {"So shiny!", "Que brilho!", "¡Qué brillo!", "Wie das glänzt!", "Ça brille" NBSP "!"}},
    {"Audio/Falas/pular_1", {"Up we go!", "Upa!", "¡Upa!", "Hopp!", "Hop" NBSP "!"}},
    {"Audio/Falas/pular_2", {"Hop!", "Hop!", "¡Hop!", "Hopsa!", "Houp" NBSP "!"}},
    {"Audio/Falas/pular_3", {"Woohoo!", "Iupi!", "¡Yupi!", "Juhu!", "Youpi" NBSP "!"}},
    {"Audio/Falas/pegando_moedas_1",
     {"Come here, little coin!", "Vem, moedinha!", "¡Ven, monedita!", "Komm her, Münzchen!",
      "Viens, petite pièce" NBSP "!"}},
    {"Audio/Falas/pegando_moedas_2",
     {"It's raining money!", "Chove dinheiro!", "¡Llueve dinero!", "Es regnet Geld!", "Il pleut de l'argent" NBSP "!"}},
    {"Audio/Falas/reviver_1",
     {"I'm back, everyone!", "Voltei, minha gente!", "¡Volví, gente!", "Bin wieder da, Leute!",
      "Je suis de retour" NBSP "!"}},
    {"Audio/Falas/reviver_2",
     {"It's not over yet!", "Ainda não acabou!", "¡Esto no ha terminado!", "Noch ist es nicht vorbei!",
      "Ce n'est pas fini" NBSP "!"}},
    {"Audio/Falas/colisao_horizontal_1",
     {"Whoa, close one!", "Opa, quase!", "¡Uy, casi!", "Hoppla, knapp!", "Oups, c'était moins une" NBSP "!"}},
    {"Audio/Falas/colisao_horizontal_2",
     {"Hey, watch out!", "Ei, cuidado aí!", "¡Eh, cuidado!", "He, pass auf!", "Hé, attention" NBSP "!"}},
    {"Audio/Falas/inicio_partida_1",
     {"Let's run!", "Bora correr!", "¡A correr!", "Los, lauf!", "C'est parti, on court" NBSP "!"}},
    {"Audio/Falas/inicio_partida_2",
     {"Here I go!", "Lá vou eu!", "¡Allá voy!", "Jetzt komm ich!", "C'est parti" NBSP "!"}},
    {"Audio/Falas/chegou_deserto_1",
     {"Made it to the desert, so hot!", "Cheguei no deserto, que calor!", "¡Llegué al desierto, qué calor!",
      "In der Wüste, so heiß!", "Me voilà dans le désert, quelle chaleur" NBSP "!"}},
    {"Audio/Falas/chegou_deserto_2",
     {"Sand everywhere!", "Areia pra todo lado!", "¡Arena por todos lados!", "Überall Sand!",
      "Du sable partout" NBSP "!"}},
    {"Audio/Falas/chegou_caverna_1",
     {"A cave! So dark!", "Uma caverna! Que escuro!", "¡Una cueva! ¡Qué oscuro!", "Eine Höhle! So dunkel!",
      "Une grotte" NBSP "! Qu'il fait noir" NBSP "!"}},
    {"Audio/Falas/chegou_caverna_2",
     {"Echo! Echo!", "Eco! Eco!", "¡Eco! ¡Eco!", "Echo! Echo!", "Écho" NBSP "! Écho" NBSP "!"}},
    {"Audio/Falas/salvou_latifa_1",
     {"Saved you, Latifa!", "Te salvei, Latifa!", "¡Te salvé, Latifa!", "Gerettet, Latifa!",
      "Je t'ai sauvée, Latifa" NBSP "!"}},
    {"Audio/Falas/salvou_latifa_2",
     {"Leave it to me, I'll help you!", "Pode deixar, eu te ajudo!", "¡Déjamelo a mí, te ayudo!",
      "Keine Sorge, ich helf dir!", "Compte sur moi, je t'aide" NBSP "!"}},
    {"Audio/Falas/Transportes/camelo",
     {"Off we go by camel!", "Vamos de camelo!", "¡Vamos en camello!", "Auf geht's mit dem Kamel!",
      "En route à dos de chameau" NBSP "!"}},
    {"Audio/Falas/Transportes/quibe",
     {"Souped-up kibbeh, step on it!", "Quibe tunado, acelera!", "¡Quibe tuneado, acelera!",
      "Frisierte Kibbeh, gib Gas!", "Kebbé tuné, accélère" NBSP "!"}},
    {"Audio/Falas/Transportes/nuvem",
     {"On cloud nine!", "Nas nuvens!", "¡En las nubes!", "Auf Wolke sieben!", "Sur un nuage" NBSP "!"}},
    {"Audio/Falas/Transportes/hoverboard",
     {"Hoverboard, let's go!", "Partiu, hoverboard!", "¡Vamos, hoverboard!", "Los geht's, Hoverboard!",
      "En avant, hoverboard" NBSP "!"}},
    {"Audio/Falas/Transportes/tapete",
     {"Flying carpet, fly!", "Tapete voador, voa!", "¡Alfombra voladora, vuela!", "Fliegender Teppich, flieg!",
      "Tapis volant, vole" NBSP "!"}},
};
#undef NBSP
}  // namespace

// A view of the static table, not a copy: it stays valid for the whole program, and its length
// comes from the array, so a new row needs no count changed.
std::span<const LinhaDeLegenda> Legendas() { return kLegendas; }

// Scans the table from the top and picks the language's column in the first row whose path
// matches. "Audio/Falas/pular_1" in GERMAN takes column 3, "Hopp!". The result points at a string
// literal, so the caller neither frees it nor needs to copy it to keep it.
const char* LegendaDe(std::string_view caminho, Idioma idioma) {
  const int col = static_cast<int>(idioma);
  // Checked before the scan because the column indexes a std::array, which does no bounds check of
  // its own. An Idioma cast from an arbitrary int can hold 5 or -1; both end here with a null
  // result.
  if (col < 0 || col >= numeroDeIdiomas) return nullptr;
  // Compares characters, not pointers, and the whole path: case counts, and "Audio/Falas/pular"
  // does not match "Audio/Falas/pular_1".
  for (const LinhaDeLegenda& l : kLegendas)
    if (caminho == l.clip) return l.textos[static_cast<size_t>(col)];
  // A path without a row is an ordinary result, so callers must test for null before building a
  // string from it.
  return nullptr;
}

}  // namespace game::tabelas
