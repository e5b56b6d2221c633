/*
 * Loads a stage's JSON together with the shared palette, checks it, and builds its objects.
 * Carregar logs what Verificar finds but returns the data regardless, so the building half,
 * Colocar, must itself cope with broken entries and skips those it cannot use. Both halves resolve
 * names against the same root: a piece names a mesh in "malhas", a group names a list in "grupos",
 * and either may nest further. Depth limits in the checks and in ColocarEm keep that nesting
 * finite. Each complaint starts with the file and a JSON Pointer to the faulty spot.
 */
#include "game/modeling/EstagioDeDados.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/modeling/Modelagem.h"
#include "game/modeling/PecasDeDados.h"

namespace game::EstagioDeDados {

using namespace eng;
using Json = nlohmann::json;
using Erros = std::vector<std::string>;

namespace {

// Groups may hold groups and pieces hold pieces, this deep at most: a file whose groups hold
// each other stops here instead of recursing until the stack runs out.
constexpr int kProfundidadeMaxima = 8;

// Escapes a key as JSON Pointer requires, so that a slash in a name is not taken for a level: the
// mesh "a/b~c" is shown as /malhas/a~1b~0c. Working character by character keeps the "~" of a
// fresh "~1" from being escaped again.
std::string Ponteiro(const std::string& base, const std::string& chave) {
  std::string s;
  for (char c : chave) s += c == '~' ? std::string("~0") : c == '/' ? std::string("~1") : std::string(1, c);
  return base + "/" + s;
}
std::string Ponteiro(const std::string& base, size_t i) { return base + "/" + std::to_string(i); }

bool Numero(const Json& j) { return j.is_number() && std::isfinite(j.get<double>()); }

// A null value fails too, so passing a missing member through Campo makes that vector required.
void Vetor3(const Json& v, const std::string& onde, const char* oque, Erros& e) {
  if (!v.is_array() || v.size() != 3 || !Numero(v[0]) || !Numero(v[1]) || !Numero(v[2]))
    e.push_back(onde + ": " + oque + " must be 3 numbers [x, y, z]");
}

bool Hex(const std::string& s) {
  if (s.size() != 7 || s[0] != '#') return false;
  for (size_t i = 1; i < 7; ++i)
    if (!std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
  return true;
}

// Follows a shade down to its base colour, adding "/0" to the pointer per level: an unknown name
// in ["musgo", 0.5] at .../3 is reported at .../3/0. The palette is looked up by name once, so a
// palette entry must hold "#rrggbb" itself and cannot name another entry.
void VerificarCor(const Json& c, const Json& cores, const std::string& onde, Erros& e) {
  if (c.is_array()) {
    if (c.size() != 2 || !Numero(c[1]) || c[1].get<double>() < 0) {
      e.push_back(onde + ": a shade is [colour, factor] with a factor of 0 or more");
      return;
    }
    VerificarCor(c[0], cores, Ponteiro(onde, size_t{0}), e);
    return;
  }
  if (!c.is_string()) {
    e.push_back(onde + ": a colour is \"#rrggbb\", a palette name or [colour, factor]");
    return;
  }
  const std::string s = c.get<std::string>();
  if (!s.empty() && s[0] == '#') {
    if (!Hex(s)) e.push_back(onde + ": \"" + s + "\" is not a colour \"#rrggbb\"");
    return;
  }
  const Json& v = Campo(cores, s.c_str());
  if (v.is_null())
    e.push_back(onde + ": unknown colour \"" + s + "\" (not in paleta.json)");
  else if (!v.is_string() || !Hex(v.get<std::string>()))
    e.push_back(onde + ": the palette's \"" + s + "\" is not \"#rrggbb\"");
}

struct Forma {
  const char* nome;
  size_t minimo, maximo;          // how many sizes
  std::vector<size_t> contagens;  // which of them are counts (segments, rings)
  const char* uso;
};
const std::vector<Forma>& Formas() {
  // Built on first use and kept for the whole run, so VerificarPeca may hold a pointer to an
  // entry.
  static const std::vector<Forma> f{
      {"caixa", 3, 3, {}, "[x, y, z]"},
      {"esfera", 3, 3, {1, 2}, "[radius, segments, rings]"},
      {"cilindro", 3, 3, {2}, "[radius, height, segments]"},
      {"cone", 4, 4, {3}, "[radius, height, top radius, segments]"},
      {"toro", 4, 4, {2, 3}, "[radius, tube, segments, sides]"},
      {"capsula", 2, 4, {2, 3}, "[radius, height] or [radius, height, segments, rings]"},
  };
  return f;
}

// Declared ahead because the two functions call each other: a piece's "filhos" is again a list of
// placements.
void VerificarColocacoes(const Json& lista, const Json& raiz, const std::string& onde, int profundidade, Erros& e);

// An object is a group and an array is a piece. For a group just the name in "pecas" is resolved,
// without entering the list it points to: Verificar checks each group's list once under /grupos,
// and VerificarCiclos follows the links between them. This keeps a looping file from looping here.
void VerificarColocacao(const Json& p, const Json& raiz, const std::string& onde, int profundidade, Erros& e) {
  if (p.is_object()) {
    for (auto it = p.begin(); it != p.end(); ++it)
      if (it.key() != "grupo" && it.key() != "pecas" && it.key() != "posicao")
        e.push_back(Ponteiro(onde, it.key()) + ": unknown key (a group has grupo, pecas, posicao)");
    if (!Campo(p, "grupo").is_string()) e.push_back(onde + ": a group needs a \"grupo\" name");
    const Json& pecas = Campo(p, "pecas");
    if (!pecas.is_string()) {
      e.push_back(onde + ": a group needs \"pecas\", the name of one of the file's grupos");
    } else if (Campo(Campo(raiz, "grupos"), pecas.get<std::string>().c_str()).is_null()) {
      e.push_back(Ponteiro(onde, "pecas") + ": unknown group \"" + pecas.get<std::string>() + "\"");
    }
    if (p.contains("posicao")) Vetor3(p["posicao"], Ponteiro(onde, "posicao"), "a position", e);
    return;
  }
  // Entries 0 to 2 can be indexed after this; the rotation and the options are tested for
  // separately.
  if (!p.is_array() || p.size() < 3 || p.size() > 5) {
    e.push_back(onde + ": a placement is [name, mesh, position, euler, options] (3 to 5 entries) or a group");
    return;
  }
  if (!p[0].is_string()) e.push_back(Ponteiro(onde, size_t{0}) + ": the object's name must be a string");
  if (!p[1].is_string())
    e.push_back(Ponteiro(onde, 1) + ": the mesh must be the name of one of the file's malhas");
  else if (Campo(Campo(raiz, "malhas"), p[1].get<std::string>().c_str()).is_null())
    e.push_back(Ponteiro(onde, 1) + ": unknown mesh \"" + p[1].get<std::string>() + "\"");
  Vetor3(p[2], Ponteiro(onde, 2), "a position", e);
  if (p.size() > 3) Vetor3(p[3], Ponteiro(onde, 3), "an euler rotation", e);
  if (p.size() > 4) {
    const Json& o = p[4];
    const std::string oo = Ponteiro(onde, 4);
    if (!o.is_object()) {
      e.push_back(oo + ": options are an object {\"brilho\": true, \"filhos\": [...]}");
      return;
    }
    for (auto it = o.begin(); it != o.end(); ++it) {
      if (it.key() == "brilho") {
        if (!it->is_boolean()) e.push_back(Ponteiro(oo, "brilho") + ": true or false");
      } else if (it.key() == "filhos") {
        // The outermost list has depth 0, so children's lists are checked at depths 1 to 8; a
        // piece in a list at depth 8 that has children of its own is reported, and they are not
        // entered.
        if (profundidade >= kProfundidadeMaxima)
          e.push_back(Ponteiro(oo, "filhos") + ": children nested too deep");
        else
          VerificarColocacoes(*it, raiz, Ponteiro(oo, "filhos"), profundidade + 1, e);
      } else {
        e.push_back(Ponteiro(oo, it.key()) + ": unknown option (brilho, filhos)");
      }
    }
  }
}

void VerificarColocacoes(const Json& lista, const Json& raiz, const std::string& onde, int profundidade, Erros& e) {
  if (!lista.is_array()) {
    e.push_back(onde + ": must be a list of placements");
    return;
  }
  for (size_t i = 0; i < lista.size(); ++i) VerificarColocacao(lista[i], raiz, Ponteiro(onde, i), profundidade, e);
}

// The groups a list uses, its pieces' children included.
void GruposUsados(const Json& lista, std::vector<std::string>& out) {
  // A list of the wrong type counts as using no groups; VerificarColocacoes is the one that
  // reports it.
  if (!lista.is_array()) return;
  for (const Json& p : lista) {
    if (p.is_object() && Campo(p, "pecas").is_string()) out.push_back(p["pecas"].get<std::string>());
    // Groups among a piece's children count as well, since a loop can pass through them. Campo
    // gives null when the options are not an object, which ends the recursion.
    if (p.is_array() && p.size() > 4) GruposUsados(Campo(p[4], "filhos"), out);
  }
}

// A group that holds itself, through others or not, would be built without end. True when
// `nome`, reached through `pilha`, is one (told once, at the group the search began from).
bool VerificarCiclos(const Json& grupos, const std::string& nome, std::vector<std::string>& pilha, Erros& e) {
  // With a holding b and b holding a, the search from a reaches a again with the stack [a, b] and
  // reports "a > b > a" at /grupos/a. From a group c that holds a, the same loop is reported at
  // /grupos/c, the path still starting at the repeated name.
  if (std::find(pilha.begin(), pilha.end(), nome) != pilha.end()) {
    std::string caminho;
    for (auto it = std::find(pilha.begin(), pilha.end(), nome); it != pilha.end(); ++it) caminho += *it + " > ";
    e.push_back(Ponteiro("/grupos", pilha.front()) + ": groups hold each other (" + caminho + nome + ")");
    return true;
  }
  // The stack holds the groups above this one, so a chain of eight passes and the ninth is
  // reported.
  if (pilha.size() >= static_cast<size_t>(kProfundidadeMaxima)) {
    e.push_back(Ponteiro("/grupos", pilha.front()) + ": groups nested deeper than " +
                std::to_string(kProfundidadeMaxima));
    return true;
  }
  std::vector<std::string> usados;
  // An unknown group gives an empty list here, so it ends the search without a complaint; the
  // placement naming it has its own.
  GruposUsados(Campo(grupos, nome.c_str()), usados);
  // Pushed for the time its members are searched and popped afterwards, so the stack is the
  // current path and not every group seen. Two neighbours using the same group are therefore no
  // loop.
  pilha.push_back(nome);
  bool achou = false;
  for (size_t i = 0; i < usados.size() && !achou; ++i) achou = VerificarCiclos(grupos, usados[i], pilha, e);
  pilha.pop_back();
  return achou;
}

void VerificarPecas(const Json& lista, const Json& cores, const std::string& onde, Erros& e) {
  // An empty list is refused along with a missing one, so an obstacle without a "malha" is
  // reported through here too.
  if (!lista.is_array() || lista.empty()) {
    e.push_back(onde + ": a mesh is a list of one or more parts");
    return;
  }
  for (size_t i = 0; i < lista.size(); ++i) {
    Erros m = VerificarPeca(lista[i], cores, Ponteiro(onde, i));
    e.insert(e.end(), m.begin(), m.end());
  }
}

void ChavesConhecidas(const Json& o, const std::string& onde, std::initializer_list<const char*> chaves, Erros& e) {
  for (auto it = o.begin(); it != o.end(); ++it) {
    // Searching backwards from position 0 can match the first character alone, which makes this a
    // prefix test.
    bool ok = it.key().rfind('_', 0) == 0;  // "_comentario" and the like
    for (const char* c : chaves) ok = ok || it.key() == c;
    if (!ok) e.push_back(Ponteiro(onde, it.key()) + ": unknown key");
  }
}

const Json& Paleta() {
  // Read once and shared by every stage, so later edits to the file need a restart. Anything but
  // an object becomes an empty palette, and each colour name used is then reported as unknown.
  static const Json p = [] {
    Json j = PecasDeDados::Ler("Estagios/paleta");
    return j.is_object() ? j : Json::object();
  }();
  return p;
}

}  // namespace

// Lets lookups be chained without tests, as in Campo(Campo(raiz, "grupos"), nome): a missing key
// or a non-object gives a shared null value, and Campo of null is null again. A found value is
// returned by reference into `j`, so `j` must outlive the result.
const Json& Campo(const Json& j, const char* chave) {
  static const Json nada;
  if (!j.is_object()) return nada;
  auto it = j.find(chave);
  return it != j.end() ? *it : nada;
}

Erros VerificarPeca(const Json& p, const Json& cores, const std::string& onde) {
  Erros e;
  // Nothing further can be indexed when the count is wrong, so this fault is returned alone; the
  // later ones are gathered together.
  if (!p.is_array() || p.size() < 4 || p.size() > 6) {
    e.push_back(onde + ": a part is [shape, sizes, position, colour, euler, scale] (4 to 6 entries)");
    return e;
  }
  const Forma* f = nullptr;
  if (p[0].is_string())
    for (const Forma& c : Formas())
      if (p[0].get<std::string>() == c.nome) f = &c;
  if (!f) {
    std::string nomes;
    for (const Forma& c : Formas()) nomes += std::string(nomes.empty() ? "" : ", ") + c.nome;
    e.push_back(Ponteiro(onde, size_t{0}) + ": unknown shape " + p[0].dump() + " (" + nomes + ")");
  } else {
    const Json& d = p[1];
    bool ok = d.is_array() && d.size() >= f->minimo && d.size() <= f->maximo;
    for (size_t i = 0; ok && i < d.size(); ++i) ok = Numero(d[i]) && d[i].get<double>() >= 0;
    // Counts must be whole and at least 1: a cilindro [0.5, 1, 12] passes, while 12.5 or 0 in
    // place of the 12 fails. The index test skips counts left out, as in a capsula given just
    // radius and height.
    for (size_t i : f->contagens)
      if (ok && i < d.size()) ok = d[i].get<double>() == std::floor(d[i].get<double>()) && d[i].get<double>() >= 1;
    if (!ok)
      e.push_back(Ponteiro(onde, 1) + ": " + f->nome + " takes " + f->uso + " (sizes 0 or more, counts whole), not " +
                  d.dump());
  }
  Vetor3(p[2], Ponteiro(onde, 2), "a position", e);
  VerificarCor(p[3], cores, Ponteiro(onde, 3), e);
  if (p.size() > 4) Vetor3(p[4], Ponteiro(onde, 4), "an euler rotation", e);
  if (p.size() > 5) Vetor3(p[5], Ponteiro(onde, 5), "a scale", e);
  return e;
}

// Works through the sections in turn, with the helpers adding pointers without the file name,
// which is put in front at the end. A section of the wrong type gets one complaint and its
// contents are passed over, so the other sections are still checked.
Erros Verificar(const Json& raiz, const Json& paleta, const std::string& arquivo,
                const std::vector<std::string>& blocos) {
  Erros e;
  if (!raiz.is_object()) {
    // Returned before the final loop, so this message has to carry the file name itself.
    e.push_back(arquivo + " /: the file must hold one JSON object");
    return e;
  }
  ChavesConhecidas(raiz, "", {"chaos", "blocos", "grupos", "malhas", "obstaculos"}, e);

  const Json& chaos = Campo(raiz, "chaos");
  if (!chaos.is_object() || chaos.empty()) e.push_back("/chaos: the grounds of the blocks, by name");
  if (chaos.is_object())
    for (auto it = chaos.begin(); it != chaos.end(); ++it) {
      const std::string onde = Ponteiro("/chaos", it.key());
      if (!it->is_object()) {
        e.push_back(onde + ": a ground is an object of colours");
        continue;
      }
      ChavesConhecidas(*it, onde, {"trilha", "trilhaEscura", "faixa", "meioFio", "margem", "larguraMargem"}, e);
      for (const char* c : {"trilha", "trilhaEscura", "faixa", "meioFio", "margem"}) {
        if (!it->contains(c))
          e.push_back(onde + ": missing colour \"" + c + "\"");
        else
          VerificarCor((*it)[c], paleta, Ponteiro(onde, c), e);
      }
      // The width is optional, unlike the five colours above, but when given it must be a finite
      // number above 0.
      if (it->contains("larguraMargem") && (!Numero((*it)["larguraMargem"]) || (*it)["larguraMargem"] <= 0))
        e.push_back(Ponteiro(onde, "larguraMargem") + ": a width in metres, more than 0");
    }

  const Json& malhas = Campo(raiz, "malhas");
  if (!malhas.is_object()) e.push_back("/malhas: the file's meshes, by name");
  if (malhas.is_object())
    for (auto it = malhas.begin(); it != malhas.end(); ++it)
      VerificarPecas(*it, paleta, Ponteiro("/malhas", it.key()), e);

  const Json& grupos = Campo(raiz, "grupos");
  if (!grupos.is_null() && !grupos.is_object()) e.push_back("/grupos: lists of placements, by name");
  if (grupos.is_object())
    for (auto it = grupos.begin(); it != grupos.end(); ++it) {
      VerificarColocacoes(*it, raiz, Ponteiro("/grupos", it.key()), 0, e);
      // A fresh stack for each group, so a loop between a and b is reported at both, each time
      // under the group where the search began.
      std::vector<std::string> pilha;
      VerificarCiclos(grupos, it.key(), pilha, e);
    }

  const Json& bl = Campo(raiz, "blocos");
  if (!bl.is_object()) e.push_back("/blocos: the file's blocks, by name");
  // `blocos` lists the names that must be present; further blocks in the file are allowed and
  // checked the same way. When "blocos" is not an object, every required name is reported as
  // missing.
  for (const std::string& b : blocos)
    if (!bl.is_object() || !bl.contains(b)) e.push_back(Ponteiro("/blocos", b) + ": missing (the game builds it)");
  if (bl.is_object())
    for (auto it = bl.begin(); it != bl.end(); ++it) {
      const std::string onde = Ponteiro("/blocos", it.key());
      if (!it->is_object()) {
        e.push_back(onde + ": a block is an object");
        continue;
      }
      ChavesConhecidas(*it, onde, {"chao", "conteudo", "partesVariaveis", "decoracoes"}, e);
      const Json& chao = Campo(*it, "chao");
      if (!chao.is_string())
        e.push_back(onde + ": a block needs \"chao\", the name of one of the file's chaos");
      else if (Campo(chaos, chao.get<std::string>().c_str()).is_null())
        e.push_back(Ponteiro(onde, "chao") + ": unknown ground \"" + chao.get<std::string>() + "\"");
      // The three lists are optional, but a list that is present must be valid.
      for (const char* lista : {"conteudo", "partesVariaveis", "decoracoes"})
        if (it->contains(lista)) VerificarColocacoes((*it)[lista], raiz, Ponteiro(onde, lista), 0, e);
    }

  const Json& obs = Campo(raiz, "obstaculos");
  if (!obs.is_array()) e.push_back("/obstaculos: the stage's obstacles, a list");
  if (obs.is_array())
    for (size_t i = 0; i < obs.size(); ++i) {
      const Json& o = obs[i];
      const std::string onde = Ponteiro("/obstaculos", i);
      if (!o.is_object()) {
        e.push_back(onde + ": an obstacle is an object");
        continue;
      }
      ChavesConhecidas(o, onde,
                       {"nome", "caminho", "faixas", "tamanho", "alturaSlots", "estilhacos", "brilho", "malha"}, e);
      for (const char* s : {"nome", "caminho"})
        if (!Campo(o, s).is_string()) e.push_back(onde + ": needs \"" + s + "\", a string");
      const Json& faixas = Campo(o, "faixas");
      // A missing "faixas" is null, which differs from all three words, so it is reported here as
      // well.
      if (faixas != "um" && faixas != "dois" && faixas != "tres")
        e.push_back(Ponteiro(onde, "faixas") + ": how many lanes it covers, \"um\", \"dois\" or \"tres\"");
      Vetor3(Campo(o, "tamanho"), Ponteiro(onde, "tamanho"), "the collider's size", e);
      if (!Numero(Campo(o, "alturaSlots"))) e.push_back(Ponteiro(onde, "alturaSlots") + ": a height in metres");
      const Json& est = Campo(o, "estilhacos");
      // The exact count is what permits est[0] and est[1] to be read below.
      if (!est.is_array() || est.size() != 2)
        e.push_back(Ponteiro(onde, "estilhacos") + ": the debris's two colours");
      else
        for (size_t k = 0; k < 2; ++k) VerificarCor(est[k], paleta, Ponteiro(Ponteiro(onde, "estilhacos"), k), e);
      if (o.contains("brilho") && !o["brilho"].is_boolean()) e.push_back(Ponteiro(onde, "brilho") + ": true or false");
      VerificarPecas(Campo(o, "malha"), paleta, Ponteiro(onde, "malha"), e);
    }
  // A fault met along several paths is told once.
  Erros unicos;
  // Compares complete messages, so the same fault at two places stays as two entries, and the
  // order of first discovery is kept.
  for (const std::string& s : e)
    if (std::find(unicos.begin(), unicos.end(), arquivo + " " + s) == unicos.end()) unicos.push_back(arquivo + " " + s);
  return unicos;
}

// Does not return null. With a null root the check is skipped, and later lookups through Campo
// find nothing, so placing one of its lists creates no objects. Faults found by the check are
// logged as warnings and the data is handed over as read.
std::shared_ptr<const Dados> Carregar(const std::string& nome, const std::vector<std::string>& blocos) {
  auto d = std::make_shared<Dados>();
  d->nome = nome;
  const std::string arquivo = "Estagios/" + nome;
  d->raiz = PecasDeDados::Ler(arquivo.c_str());
  d->cores = Paleta();
  if (!d->raiz.is_null())
    for (const std::string& e : Verificar(d->raiz, d->cores, arquivo + ".json", blocos)) Log::Warning(e);
  return d;
}

std::shared_ptr<Mesh> Malha(const Dados& d, const std::string& chave) {
  // Mesh keys are unique within one file only, so the stage's name goes in front to tell the same
  // key in two stages apart.
  const std::string nome = d.nome + "/" + chave;
  // The lambda captures by reference, so it must run before Malha returns. An unknown key passes a
  // null list on to Pecas.
  return Modelagem::Fundir(nome, [&] { return Pecas(d, Campo(Campo(d.raiz, "malhas"), chave.c_str()), nome); });
}

Color Cor(const Dados& d, const Json& cor) { return PecasDeDados::Cor(cor, d.cores); }

std::vector<Mesh::Part> Pecas(const Dados& d, const Json& lista, const std::string& dono) {
  return PecasDeDados::Pecas(lista, d.cores, dono);
}

namespace {

// Creates the list's objects under `pai` and returns those of this level, in list order. Objects
// inside groups and children hang below them and are not returned. Malformed entries are skipped,
// so the result can be shorter than the list and its indexes need not match.
std::vector<GameObject*> ColocarEm(GameObject* pai, const Dados& d, const Json& lista, int profundidade) {
  std::vector<GameObject*> feitos;
  // Past what the check lets through (groups and children each that deep): a broken file.
  if (!lista.is_array() || profundidade > 2 * kProfundidadeMaxima + 1) return feitos;
  for (const Json& p : lista) {
    if (p.is_object()) {
      const Json& nome = Campo(p, "grupo");
      const Json& pecas = Campo(p, "pecas");
      // The group becomes an empty object, and its members are placed under it, so their positions
      // are relative to the group's. An unknown group name leaves the object without children.
      GameObject* g = Modelagem::Vazio(pai, nome.is_string() ? nome.get<std::string>() : "Grupo",
                                       PecasDeDados::Vetor(Campo(p, "posicao")));
      if (pecas.is_string())
        ColocarEm(g, d, Campo(Campo(d.raiz, "grupos"), pecas.get<std::string>().c_str()), profundidade + 1);
      feitos.push_back(g);
      continue;
    }
    // Repeats the essential tests because a file with faults is still built; p[0] to p[2] are read
    // below on the strength of it.
    if (!p.is_array() || p.size() < 3 || !p[0].is_string() || !p[1].is_string()) continue;
    // The conditional makes a copy of p[4], or an empty object, and the reference keeps it alive
    // to the end of this iteration, long enough for the recursion into "filhos" below.
    const Json& opcoes = p.size() > 4 ? p[4] : Json::object();
    // Just the JSON value true compares equal, so a missing option or one of another type means no
    // glow.
    const bool brilho = Campo(opcoes, "brilho") == true;
    GameObject* g =
        Modelagem::Peca(pai, p[0].get<std::string>(), Malha(d, p[1].get<std::string>()), PecasDeDados::Vetor(p[2]),
                        p.size() > 3 ? PecasDeDados::Vetor(p[3]) : Vector3{}, brilho ? Modelagem::Brilho() : nullptr);
    // Comes after the piece is made because the children need it as their parent.
    ColocarEm(g, d, Campo(opcoes, "filhos"), profundidade + 1);
    feitos.push_back(g);
  }
  return feitos;
}

}  // namespace

std::vector<GameObject*> Colocar(GameObject* pai, const Dados& d, const Json& lista) {
  return ColocarEm(pai, d, lista, 0);
}

}  // namespace game::EstagioDeDados
