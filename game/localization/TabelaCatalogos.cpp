// Achievement and ride texts. A "#" in a description stands for the goal's value.
#include "game/localization/TabelasDeTextos.h"

namespace game::tabelas {

namespace {
// A macro rather than a constant, because the compiler joins only adjacent string literals: "Qui
// me bat" NBSP "?" becomes one text. The no-break space, which French puts before ? and !, keeps
// the mark from wrapping onto a line of its own. A comma beside it would split the text into two
// columns.
#define NBSP "\u00A0"
// Descriptions shared by each group of goals.
constexpr Colunas kMoedasPartida = {"Collect more than # coins in a match", "Colete mais de # moedas em uma partida",
                                    "Recoge más de # monedas en una partida", "Sammle mehr als # Münzen in einer Runde",
                                    "Ramasse plus de # pièces en une partie"};
// Used by C004 to C006. Give all five columns in the order of Idioma: a column left out becomes a
// null pointer, and ConsomeTextos assigns the chosen column straight to a std::string, which must
// not be given null.
constexpr Colunas kMoedasCarreira = {"Collect more than # coins in your career",
                                     "Colete mais de # moedas na sua carreira", "Recoge más de # monedas en tu carrera",
                                     "Sammle insgesamt mehr als # Münzen", "Ramasse plus de # pièces au total"};
// Used by C007 to C009. "At least" includes the goal itself, so a value of 5 reads as 5 or more,
// whereas the coin texts above say "more than" and exclude it. Keep that difference the same in
// all five columns when rewording.
constexpr Colunas kLatifasPartida = {"Save at least # latifas in a match", "Salve pelo menos # latifas em uma partida",
                                     "Salva al menos # latifas en una partida",
                                     "Rette mindestens # Latifas in einer Runde",
                                     "Sauve au moins # latifas en une partie"};
// Used by C010 alone. The number here is the full count to be saved, not a threshold, so the
// sentence has to read well with the value in the middle: with 8, "save all the 8 latifas in a
// match".
constexpr Colunas kTodasLatifas = {"Save all the # latifas in a match", "Salve todas as # latifas em uma partida",
                                   "Salva a las # latifas en una partida", "Rette alle # Latifas in einer Runde",
                                   "Sauve les # latifas en une seule partie"};
// Used by C011 to C014. GetDescricaoReplace lower-cases the sentence before it inserts the value,
// so capitals written here are not seen through it: with 500 the German text starts "laufe mehr
// als", then shows the yellow 500, then "meter in einer runde".
constexpr Colunas kDistanciaPartida = {"Run more than # meters in a match", "Corra mais de # metros em uma partida",
                                       "Corre más de # metros en una partida", "Laufe mehr als # Meter in einer Runde",
                                       "Cours plus de # mètres en une partie"};
// Used by C015 to C018. The rows copy this array, but it holds only pointers to string literals,
// so the copies share the same characters. A change of wording here reaches all four achievements
// at once.
constexpr Colunas kDistanciaCarreira = {"Run more than # meters in your career",
                                        "Corra mais de # metros na sua carreira", "Corre más de # metros en tu carrera",
                                        "Laufe insgesamt mehr als # Meter", "Cours plus de # mètres au total"};
// Used by C019 to C022. The marker may stand anywhere, which lets each language keep its own word
// order: German puts "insgesamt mindestens" before the number, while English puts "in your career"
// after it.
constexpr Colunas kPontosCarreira = {"Score at least # points in your career",
                                     "Faça pelo menos # pontos na sua carreira",
                                     "Consigue al menos # puntos en tu carrera",
                                     "Erziele insgesamt mindestens # Punkte", "Marque au moins # points au total"};
// Used by C023 to C025. Keep exactly one marker in each column: SubstituirMarcador replaces each
// "#" it meets, so a second one would show the value twice, and a text without one would show no
// value at all.
constexpr Colunas kEsmeraldasCarreira = {
    "Collect more than # emeralds in your career", "Colete mais de # esmeraldas na sua carreira",
    "Recoge más de # esmeraldas en tu carrera", "Sammle insgesamt mehr als # Smaragde",
    "Ramasse plus de # émeraudes au total"};
// Used by C026 to C028. Not just the career text with another ending: this one says "at least"
// where the career text says "more than", so a goal of 10 reads as met at 10 here but only at 11
// there.
constexpr Colunas kEsmeraldasPartida = {
    "Collect at least # emeralds in a match", "Colete pelo menos # esmeraldas em uma partida",
    "Recoge al menos # esmeraldas en una partida", "Sammle mindestens # Smaragde in einer Runde",
    "Ramasse au moins # émeraudes en une partie"};
// Used by C029 to C031. The German comma belongs to the sentence and follows "Meter", not the
// marker, so it stays outside the color tags that GetDescricaoReplace puts around the value.
constexpr Colunas kSemReviver = {"Run at least # meters without reviving", "Corra pelo menos # metros sem reviver",
                                 "Corre al menos # metros sin revivir",
                                 "Laufe mindestens # Meter, ohne wiederbelebt zu werden",
                                 "Cours au moins # mètres sans ressusciter"};
// Used by C032 to C034. The accented letters here are already lower case. Where a capital is
// accented, MinusculasUtf8 handles only those encoded with the lead bytes C3 and C5, so a new
// language with other letters would need more cases there.
constexpr Colunas kLatifasSeguidas = {"Save at least # latifas in a row", "Salve pelo menos # latifas seguidas",
                                      "Salva al menos # latifas seguidas", "Rette mindestens # Latifas hintereinander",
                                      "Sauve au moins # latifas d'affilée"};

// Each row is code, names, descriptions. ConsomeTextos places a row by its code, not by its
// position: "C034" goes to slot 33 wherever it stands. A code outside C001 to C034 is skipped, and
// of two rows with the same code the later one wins. The size tags in C016 are written in lower
// case, so the lower-casing in GetNome leaves them intact.
const LinhaDeCatalogo kConquistas[] = {
    {"C001", {"Collector", "Colecionador", "Coleccionista", "Sammler", "Collectionneur"}, kMoedasPartida},
    {"C002", {"Not stolen", "Não é roubado", "No es robado", "Nicht geklaut", "Pas volé"}, kMoedasPartida},
    {"C003", {"Lucky guy", "Sortudo", "Qué suerte", "Glückspilz", "Veinard"}, kMoedasPartida},
    {"C004",
     {"Young collector", "Jovem colecionador", "Joven coleccionista", "Junger Sammler", "Jeune collectionneur"},
     kMoedasCarreira},
    {"C005", {"Prospector", "Garimpeiro", "Buscador de oro", "Goldsucher", "Chercheur d'or"}, kMoedasCarreira},
    {"C006",
     {"Treasure Hunter", "Caçador de tesouros", "Cazatesoros", "Schatzjäger", "Chasseur de trésors"},
     kMoedasCarreira},
    {"C007", {"The new hero", "O novo herói", "El nuevo héroe", "Der neue Held", "Le nouveau héros"}, kLatifasPartida},
    {"C008",
     {"For the loved ones", "Pelas amadas", "Por las amadas", "Für die Liebsten", "Pour les bien-aimées"},
     kLatifasPartida},
    {"C009", {"The passionate", "O apaixonado", "El enamorado", "Der Verliebte", "Le passionné"}, kLatifasPartida},
    {"C010", {"Faithful to all", "Fiel a todas", "Fiel a todas", "Allen treu", "Fidèle à toutes"}, kTodasLatifas},
    {"C011",
     {"Just a run", "Só uma corrida", "Solo una carrera", "Nur ein Lauf", "Juste une course"},
     kDistanciaPartida},
    {"C012", {"Practicing", "Treinando", "Entrenando", "Im Training", "À l'entraînement"}, kDistanciaPartida},
    {"C013", {"Athlete", "Atleta", "Atleta", "Athlet", "Athlète"}, kDistanciaPartida},
    {"C014", {"Footman", "Maratonista", "Maratonista", "Marathonläufer", "Marathonien"}, kDistanciaPartida},
    {"C015", {"Go ahead", "Vai em frente", "Sigue adelante", "Immer weiter", "En avant"}, kDistanciaCarreira},
    {"C016",
     {"Looks talented", "<size='26'>Parece que tem talento</size>", "<size='26'>Parece que tiene talento</size>",
      "Scheint talentiert", "Quel talent"},
     kDistanciaCarreira},
    {"C017",
     {"Desert crosser", "Atravessa desertos", "Cruza desiertos", "Wüstendurchquerer", "Traverseur de déserts"},
     kDistanciaCarreira},
    {"C018",
     {"Around the world", "Volta ao mundo", "La vuelta al mundo", "Einmal um die Welt", "Le tour du monde"},
     kDistanciaCarreira},
    {"C019",
     {"Too many points", "Pontos demais", "Demasiados puntos", "Zu viele Punkte", "Trop de points"},
     kPontosCarreira},
    {"C020",
     {"Score machine", "Máquina de pontos", "Máquina de puntos", "Punktemaschine", "Machine à points"},
     kPontosCarreira},
    {"C021",
     {"A lot of zeros", "Um monte de zeros", "Un montón de ceros", "Jede Menge Nullen", "Plein de zéros"},
     kPontosCarreira},
    {"C022",
     {"Who beats me?", "Quem me vence?", "¿Quién me gana?", "Wer schlägt mich?", "Qui me bat" NBSP "?"},
     kPontosCarreira},
    {"C023",
     {"I love green rocks", "Amo pedras verdes", "Amo las piedras verdes", "Ich liebe grüne Steine",
      "J'adore les pierres vertes"},
     kEsmeraldasCarreira},
    {"C024",
     {"Beautiful rocks", "Pedras lindas", "Piedras preciosas", "Schöne Steine", "Belles pierres"},
     kEsmeraldasCarreira},
    {"C025",
     {"I want all", "Quero todas", "Las quiero todas", "Ich will alle", "Je les veux toutes"},
     kEsmeraldasCarreira},
    {"C026", {"My precious", "Meu precioso", "Mi tesoro", "Mein Schatz", "Mon précieux"}, kEsmeraldasPartida},
    {"C027",
     {"I'm Feeling Lucky", "Estou com sorte", "Me siento con suerte", "Auf gut Glück", "J'ai de la chance"},
     kEsmeraldasPartida},
    {"C028",
     {"Brighter than the moon", "Mais brilhante que a lua", "Más brillante que la luna", "Heller als der Mond",
      "Plus brillant que la lune"},
     kEsmeraldasPartida},
    {"C029",
     {"Gold or silver?", "Ouro ou prata?", "¿Oro o plata?", "Gold oder Silber?", "Or ou argent" NBSP "?"},
     kSemReviver},
    {"C030", {"Outgrowing", "Superação", "Superación", "Über sich hinaus", "Dépassement"}, kSemReviver},
    {"C031", {"Running god", "Deus da corrida", "Dios de la carrera", "Laufgott", "Dieu de la course"}, kSemReviver},
    {"C032", {"The husband", "O marido", "El marido", "Der Ehemann", "Le mari"}, kLatifasSeguidas},
    {"C033", {"Special day", "Dia especial", "Día especial", "Besonderer Tag", "Jour spécial"}, kLatifasSeguidas},
    {"C034",
     {"You remembered!", "Você lembrou!", "¡Te acordaste!", "Du hast daran gedacht!", "Tu t'en es souvenu" NBSP "!"},
     kLatifasSeguidas},
};

// English ride descriptions are empty on purpose: the English menus show none.
const LinhaDeCatalogo kTransportes[] = {
    {"T01",
     {"Camel", "Camelo", "Camello", "Kamel", "Chameau"},
     {"", "O companheiro fiel do deserto", "El fiel compañero del desierto", "Der treue Gefährte der Wüste",
      "Le fidèle compagnon du désert"}},
    {"T02",
     {"Flying carpet", "Tapete voador", "Alfombra voladora", "Fliegender Teppich", "Tapis volant"},
     {"", "Voa por cima de tudo", "Vuela por encima de todo", "Fliegt über alles hinweg",
      "Survole tout sur son passage"}},
    {"T03",
     {"Magic cloud", "Nuvem mágica", "Nube mágica", "Zauberwolke", "Nuage magique"},
     {"", "Leve como o ar", "Ligera como el aire", "Leicht wie die Luft", "Léger comme l'air"}},
    {"T04",
     {"Jet Kibbeh", "Kibe a jato", "Kibbeh a reacción", "Düsen-Kibbeh", "Kebbé à réaction"},
     {"", "Um kibe com motor de foguete", "Un kibbeh con motor de cohete", "Ein Kibbeh mit Raketenantrieb",
      "Un kebbé propulsé par une fusée"}},
    {"T05",
     {"Armoured Camel", "Camelo Blindado", "Camello Blindado", "Panzerkamel", "Chameau blindé"},
     {"", "Aguenta qualquer pancada", "Aguanta cualquier golpe", "Steckt jeden Stoß weg", "Encaisse tous les chocs"}},
    {"T06",
     {"Flying esfiha", "Esfiha voadora", "Esfiha voladora", "Fliegende Esfiha", "Sfiha volante"},
     {"", "Quentinha e pronta para decolar", "Recién horneada y lista para despegar",
      "Ofenfrisch und bereit zum Abheben", "Toute chaude et prête à décoller"}},
    {"T07",
     {"Hoverboard", "Skate voador", "Monopatín volador", "Hoverboard", "Hoverboard"},
     {"", "Manobras rápidas entre as faixas", "Cambios de carril rapidísimos", "Blitzschnelle Spurwechsel",
      "Des changements de voie éclair"}},
    {"T08",
     {"Zombie Camel", "Camelo Zumbi", "Camello Zombi", "Zombiekamel", "Chameau zombie"},
     {"", "Cansado, mas nunca desiste", "Cansado, pero nunca se rinde", "Müde, aber gibt niemals auf",
      "Fatigué, mais n'abandonne jamais"}},
    {"T09",
     {"Sultan's Carpet", "Tapete do Sultão", "Alfombra del sultán", "Teppich des Sultans", "Tapis du sultan"},
     {"", "Luxo digno de um sultão", "Un lujo digno de un sultán", "Luxus, eines Sultans würdig",
      "Un luxe digne d'un sultan"}},
    {"T10",
     {"Dragon", "Dragão", "Dragón", "Drache", "Dragon"},
     {"", "A montaria mais lendária de todas", "La montura más legendaria de todas",
      "Das legendärste Reittier von allen", "La monture la plus légendaire de toutes"}},
};
#undef NBSP
}  // namespace

// The span points at the static array and copies nothing, so it stays valid for the whole run. Its
// length comes from the array, so a new row needs no count here, but its code must also have a
// member in EnumTextosConquistas before it gets a slot.
std::span<const LinhaDeCatalogo> Conquistas() { return kConquistas; }
// Each ride has its own descriptions instead of a shared group, and none holds a marker. The rows
// are in code order for the reader only, since TextosTransportes finds the slot from the code:
// "T10" goes to slot 9.
std::span<const LinhaDeCatalogo> Transportes() { return kTransportes; }

}  // namespace game::tabelas
