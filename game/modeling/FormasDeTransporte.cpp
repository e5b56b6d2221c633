/*
 * Builds the model of a ride under a given object from a JSON description of shapes, and checks
 * that JSON and the table of rides. The data is read and checked once, on first use, and shared
 * afterwards. Construir mixes the shape's colours with the ride's, lets the ride's extras choose
 * joints, parts and clips, makes the joints in list order with their effects, then adds animation,
 * sound and an inactive burst. A joint has to come after its parent in the list, because parents
 * are looked up among those already made. Problems found by the checks are reported without
 * stopping the load.
 */
#include "game/modeling/FormasDeTransporte.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "game/modeling/Modelagem.h"
#include "game/modeling/PecasDeDados.h"

namespace game {

using namespace eng;
using Json = nlohmann::json;
using M = Modelagem;
namespace D = PecasDeDados;
namespace E = Esqueletos;

namespace {

// Filled on the first call and kept for the whole run, so the warnings come out once and
// references into it stay valid. Data with faults is still returned; a root that is not an object
// becomes an empty one, in which every lookup simply finds nothing.
const Json& Dados() {
  static const Json j = [] {
    Json d = D::Ler(FormasDeTransporte::kArquivo);
    if (!d.is_object()) return Json::object();
    E::Problemas p{std::string("data/") + FormasDeTransporte::kArquivo + ".json", {}};
    FormasDeTransporte::Conferir(d, p);
    p.Avisar();
    return d;
  }();
  return j;
}

// The result is always an object, empty when the shape is unknown or of the wrong kind, so callers
// can use value() on it, which throws on other kinds of JSON.
const Json& Forma(const std::string& nome) {
  static const Json vazia = Json::object();
  const Json& d = Dados();
  auto todas = d.find("formas");
  if (todas == d.end() || !todas->is_object()) return vazia;
  auto it = todas->find(nome);
  return it != todas->end() && it->is_object() ? *it : vazia;
}

// A member of `o` without copying it (a template is built whenever a ride is put in the run);
// null when there is none.
const Json& Membro(const Json& o, const char* chave) {
  // Static because a reference to it is returned; a local null would be gone by the time the
  // caller read it.
  static const Json nada;
  if (!o.is_object()) return nada;
  auto it = o.find(chave);
  return it != o.end() ? *it : nada;
}

// An extra that is not a string counts as one the ride lacks, so an entry marked {"com": 3} is
// left out and one marked {"sem": 3} stays in.
bool Tem(const DescricaoTransporte& d, const Json& extra) {
  return extra.is_string() && std::find(d.extras.begin(), d.extras.end(), extra.get<std::string>()) != d.extras.end();
}

// Whether an entry marked {"com": extra} or {"sem": extra} belongs to this ride.
bool Vale(const DescricaoTransporte& d, const Json& x) {
  // A plain part is an array and carries no mark, so it belongs to every ride. When an entry has
  // both marks, "com" decides and "sem" is not read.
  if (!x.is_object()) return true;
  if (x.contains("com")) return Tem(d, x["com"]);
  if (x.contains("sem")) return !Tem(d, x["sem"]);
  return true;
}

// The parts of one mesh for this ride, the groups of its extras opened.
void Abrir(const DescricaoTransporte& d, const Json& lista, Json& out) {
  // Groups nest, and the order of the parts is kept. [A, {"com": "x", "pecas": [B, {"sem": "y",
  // "pecas": [C]}]}, D] opens to A, B, C, D for a ride with x, to A, B, D for one with x and y,
  // and to A, D for one with neither.
  if (!lista.is_array()) return;
  for (const Json& x : lista) {
    if (x.is_object()) {
      if (Vale(d, x)) Abrir(d, x.value("pecas", Json::array()), out);
    } else {
      out.push_back(x);
    }
  }
}

// The colours the parts name: the shape's own, those its extras change, the ride's three.
Json Cores(const DescricaoTransporte& d, const Json& f) {
  // Later writes win: the shape's colours first, then those of each extra in the order the ride
  // lists them, then the ride's own. If two extras set the same name, the one listed last gives
  // the colour, unless the ride sets that name too.
  Json c = f.value("cores", Json::object());
  const Json extras = f.value("extras", Json::object());
  for (const std::string& e : d.extras)
    if (auto it = extras.find(e); it != extras.end() && it->is_object()) {
      // Held in a named local because items() keeps a reference to the object it walks; called on
      // the temporary from value(), it could outlive it.
      const Json proprias = it->value("cores", Json::object());
      for (const auto& [k, v] : proprias.items()) c[k] = v;
    }
  for (const auto& [k, v] : d.cores.items()) c[k] = v;
  return c;
}

// Any name other than the two tested gives the solid material, including a misspelt one, which the
// checks report against kMateriais.
std::shared_ptr<Material> MaterialDe(const std::string& nome) {
  if (nome == "brilho") return M::Brilho();
  if (nome == "halo") return M::Halo();
  return M::Solido();
}

// --- effects ------------------------------------------------------------------------------------
// The effects of the shapes file ("efeitos"): particles, a trail, and the sound that goes with
// them, set from the entry's numbers and coloured with the ride's colours.

void Particulas(GameObject* o, const Json& q, const Json& cores, const std::string& nome) {
  // A setting that is missing or of the wrong kind is not written, so the component keeps its own
  // default for it.
  auto* ps = o->AddComponent<ParticleSystem>();
  auto num = [&](const char* k, float& campo) {
    if (auto it = q.find(k); it != q.end() && it->is_number()) campo = it->get<float>();
  };
  // The keys read here and the list kParticulas in ConferirEfeitos go together: one added only
  // here would be reported as an unknown setting.
  num("duracao", ps->duration);
  num("emissao", ps->emissionRate);
  num("vida", ps->startLifetime);
  num("velocidade", ps->startSpeed);
  num("variacao", ps->randomSpeed);
  num("abertura", ps->spreadAngle);
  num("tamanho", ps->startSize);
  num("tamanho_final", ps->endSizeFactor);
  num("gravidade", ps->gravityModifier);
  if (auto it = q.find("laco"); it != q.end() && it->is_boolean()) ps->loop = it->get<bool>();
  if (auto it = q.find("maximo"); it != q.end() && it->is_number()) ps->maxParticles = it->get<int>();
  if (q.contains("cor_inicial")) ps->startColor = D::Cor(q["cor_inicial"], cores);
  if (q.contains("cor_final")) ps->endColor = D::Cor(q["cor_final"], cores);
  ps->SetSharedMaterial(MaterialDe(E::Texto(q, "material", "brilho")));
  // A sphere [radius, segments, rings] for each particle instead of the small default one.
  if (const Json e = q.value("particula", Json()); e.is_array())
    ps->particleMesh = M::Cache("transporte/" + nome, [&] {
      // The key names the effect and not the ride, so nothing that differs between rides may go
      // into this mesh. It is built white, and the ride's colours go on the particle system
      // instead.
      return Mesh::Sphere(D::Num(e, 0, 0.5f), static_cast<int>(D::Num(e, 1, 6)), static_cast<int>(D::Num(e, 2, 4)),
                          Color::white());
    });
}

// A trail waits for its controller to start emitting (a rocket's thrust).
void Rastro(GameObject* o, const Json& r, const Json& cores) {
  auto* tr = o->AddComponent<TrailRenderer>();
  if (auto it = r.find("tempo"); it != r.end() && it->is_number()) tr->time = it->get<float>();
  if (auto it = r.find("largura_inicial"); it != r.end() && it->is_number()) tr->startWidth = it->get<float>();
  if (auto it = r.find("largura_final"); it != r.end() && it->is_number()) tr->endWidth = it->get<float>();
  if (r.contains("cor_inicial")) tr->startColor = D::Cor(r["cor_inicial"], cores);
  if (r.contains("cor_final")) tr->endColor = D::Cor(r["cor_final"], cores);
  tr->emitting = false;
  tr->SetSharedMaterial(MaterialDe(E::Texto(r, "material", "halo")));
}

// An unknown effect leaves the object as it was. One entry may hold particles, a trail and a sound
// together, and all of them go on this same object.
void Efeito(GameObject* o, const std::string& nome, const Json& cores) {
  const Json& e = Membro(Membro(Dados(), "efeitos"), nome.c_str());
  if (!e.is_object()) return;
  if (e.contains("particulas")) Particulas(o, e["particulas"], cores, nome);
  if (e.contains("rastro")) Rastro(o, e["rastro"], cores);
  // Its sound, played by the controller when the effect goes off.
  if (e.contains("som")) {
    auto* src = o->AddComponent<AudioSource>();
    src->SetPlayOnAwake(false);
    src->SetClip(AudioClip::Load(E::Texto(e, "som")));
  }
}

// The burst left where the ride was lost: inactive until the controller sets it off.
void Explosao(GameObject* raiz, Vector3 pos, const Json& cores) {
  // The object is made even when the file has no such effect, so the ride always has a child of
  // this name. It is switched off last, once its components are set.
  GameObject* e = M::Vazio(raiz, "Explosao", pos);
  Efeito(e, "explosao", cores);
  e->SetActive(false);
}

// Has to match MaterialDe: a new material needs a branch there and its name here, or it is either
// refused by the checks or drawn as solid.
constexpr const char* kMateriais[] = {"solido", "brilho", "halo"};

// A shape's clips, read once and shared by every ride of that shape.
std::shared_ptr<AnimationClip> ClipDe(const std::string& forma, size_t i, const Json& c) {
  // The key uses the clip's position in the file's full list, not its place among the clips a ride
  // uses. A ride whose extras drop clip 0 still asks for clip 1 as {forma, 1}, and so gets the
  // same clip as a ride that keeps both.
  static std::map<std::pair<std::string, size_t>, std::shared_ptr<AnimationClip>> clips;
  auto& clip = clips[{forma, i}];
  if (!clip) clip = E::Clip(c);
  return clip;
}

// Takes the array by reference so that its length is deduced; a plain pointer would not match. The
// comparison is by content, since one side is a std::string.
template <size_t N>
bool Um(const std::string& s, const char* const (&lista)[N]) {
  return std::any_of(std::begin(lista), std::end(lista), [&](const char* x) { return s == x; });
}

void ConferirEfeitos(const Json& efeitos, E::Problemas& p) {
  if (!efeitos.is_object() || !efeitos.contains("explosao")) p.Add("efeitos", "no \"explosao\" effect (the burst)");
  if (!efeitos.is_object()) return;
  // The settings each kind takes; colours may name the ride's four.
  static constexpr const char* kParticulas[] = {"duracao",  "emissao", "vida",          "velocidade", "variacao",
                                                "abertura", "tamanho", "tamanho_final", "gravidade",  "maximo"};
  static constexpr const char* kRastro[] = {"tempo", "largura_inicial", "largura_final"};
  // Effects stand outside the shapes, so they are held to the names ConferirTabela asks of every
  // ride; a colour belonging to one shape would be missing for the others.
  const Json cores = {{"corpo", "#000000"}, {"detalhe", "#000000"}, {"destaque", "#000000"}, {"explosao", "#000000"}};
  for (const auto& [nome, e] : efeitos.items()) {
    const std::string onde = "efeitos/" + nome;
    if (!e.is_object()) {
      p.Add(onde, "an effect is an object");
      continue;
    }
    for (const auto& [tipo, q] : e.items()) {
      const std::string aqui = onde + "/" + tipo;
      if (tipo == "som") {
        if (!q.is_string()) p.Add(aqui, "a sound is a resource path");
        continue;
      }
      if (tipo != "particulas" && tipo != "rastro") {
        p.Add(aqui, "unknown kind of effect (particulas, rastro, som)");
        continue;
      }
      if (!q.is_object()) {
        p.Add(aqui, "the settings are an object");
        continue;
      }
      for (const auto& [k, v] : q.items()) {
        // The list depends on the kind of effect, so a trail's setting under particles is caught:
        // "tempo" in "particulas" is not in kParticulas, matches no later branch and ends as an
        // unknown setting.
        const bool numero = tipo == "particulas" ? Um(k, kParticulas) : Um(k, kRastro);
        if (numero) {
          if (!v.is_number()) p.Add(aqui + "/" + k, "takes a number, got " + v.dump());
        } else if (k == "cor_inicial" || k == "cor_final") {
          E::ConferirCor(v, cores, aqui + "/" + k, p);
        } else if (k == "material") {
          if (!v.is_string() || !Um(v.get<std::string>(), kMateriais))
            p.Add(aqui + "/" + k, "unknown material " + v.dump() + " (solido, brilho, halo)");
        } else if (tipo == "particulas" && k == "laco") {
          if (!v.is_boolean()) p.Add(aqui + "/" + k, "takes true or false");
        } else if (tipo == "particulas" && k == "particula") {
          if (!E::Vetor(v, 3)) p.Add(aqui + "/" + k, "a particle is a sphere [radius, segments, rings]");
        } else {
          p.Add(aqui + "/" + k, "unknown setting");
        }
      }
    }
  }
}

}  // namespace

// Joints are made in one pass over the list. Skipping a joint also drops everything below it: if B
// needs an extra the ride lacks, B is never registered, its child C finds no parent and is
// skipped, and so on down.
void FormasDeTransporte::Construir(GameObject& g, const DescricaoTransporte& d) {
  const Json& f = Forma(d.forma);
  const Json cores = Cores(d, f);
  const std::string dono = std::string(kArquivo) + " (" + d.prefab + ")";
  std::map<std::string, GameObject*> juntas;
  const Json& lista = Membro(f, "juntas");
  for (const Json& j : lista) {
    // The kind of the list is tested inside the loop because a range-for over a JSON object walks
    // its values and one over a number or string visits it once; null gives no turns at all.
    if (!lista.is_array() || !j.is_object() || !Vale(d, j)) continue;
    const std::string nome = E::Texto(j, "nome"), pai = E::Texto(j, "pai");
    GameObject* p = &g;
    if (!pai.empty()) {
      auto it = juntas.find(pai);
      if (it == juntas.end()) continue;  // its parent is not part of this ride
      p = it->second;
    }
    const Vector3 pos = D::Vetor(j.value("pos", Json())), euler = D::Vetor(j.value("euler", Json()));
    GameObject* o = nullptr;
    if (j.contains("malha")) {
      const std::string malha = E::Texto(j, "malha");
      Json pecas = Json::array();
      Abrir(d, Membro(Membro(f, "malhas"), malha.c_str()), pecas);
      // The mesh name carries the prefab rather than the shape, since two rides of one shape can
      // have different extras and colours and so need different meshes.
      auto mesh =
          M::Fundir(std::string("transporte/") + d.prefab + "/" + malha, [&] { return D::Pecas(pecas, cores, dono); });
      o = M::Peca(p, nome, std::move(mesh), pos, euler, MaterialDe(E::Texto(j, "material", "solido")));
    } else {
      o = M::Vazio(p, nome, pos, euler);
    }
    if (j.contains("efeito")) Efeito(o, E::Texto(j, "efeito"), cores);
    // Registered under its name for the joints that follow. A repeated name replaces the earlier
    // entry, so later children hang from the last one made.
    juntas[nome] = o;
  }
  const Json& clips = Membro(f, "clips");
  std::vector<std::shared_ptr<AnimationClip>> usados;
  // The index counts skipped clips too, as the key in ClipDe requires.
  for (size_t i = 0; clips.is_array() && i < clips.size(); ++i)
    if (Vale(d, clips[i])) usados.push_back(ClipDe(d.forma, i, clips[i]));
  if (!usados.empty()) {
    auto* a = g.AddComponent<Animation>();
    // Only this local pointer is given away; ClipDe's map keeps its own for the next ride.
    for (auto& c : usados) a->AddClip(std::move(c));
    a->defaultClip = E::Texto(f, "clip_inicial");
    a->playAutomatically = true;
  }
  // The model's own sound; the controller starts it and sets its volume.
  auto* src = g.AddComponent<AudioSource>();
  src->SetPlayOnAwake(false);
  const Json laco = f.value("som_em_laco", Json(true));
  // The sound loops unless the file says false outright: a missing member or a value that is not a
  // boolean gives true.
  src->SetLoop(!laco.is_boolean() || laco.get<bool>());
  src->SetClip(AudioClip::Load(E::Texto(f, "som")));
  Explosao(&g, D::Vetor(f.value("explosao", Json())), cores);
}

// A shape written as an empty object counts as not existing, the same as one that is absent.
bool FormasDeTransporte::Existe(const std::string& forma) { return !Forma(forma).empty(); }

bool FormasDeTransporte::TemExtra(const std::string& forma, const std::string& extra) {
  return Forma(forma).value("extras", Json::object()).contains(extra);
}

std::string FormasDeTransporte::Fala(const std::string& forma) { return E::Texto(Forma(forma), "fala"); }

std::string FormasDeTransporte::Pegadas(const std::string& forma) { return E::Texto(Forma(forma), "pegadas"); }

// Works on the data passed in and must not call Dados(), directly or through a helper: Dados()
// runs this check while its static is still being initialised, and entering it again there is
// undefined behaviour.
void FormasDeTransporte::Conferir(const Json& dados, E::Problemas& p) {
  const Json formas = dados.is_object() ? dados.value("formas", Json()) : Json();
  if (!formas.is_object() || formas.empty()) {
    p.Add("formas", "no shapes");
    return;
  }
  const Json efeitos = dados.value("efeitos", Json::object());
  ConferirEfeitos(efeitos, p);
  for (const auto& [nome, f] : formas.items()) {
    const std::string onde = "formas/" + nome;
    if (!f.is_object()) {
      p.Add(onde, "a shape is an object");
      continue;
    }
    const Json extras = f.value("extras", Json::object());
    if (!extras.is_object()) p.Add(onde + "/extras", "the extras are an object of names");
    // The colours a part may name: the shape's, its extras', and the ride's three.
    const Json daForma = f.value("cores", Json::object());
    Json cores = daForma;
    // Set before the extras are walked, so an extra adds just the names still missing. With
    // "vidro" in the shape and "farol" in an extra, parts may name vidro, corpo, detalhe, destaque
    // and farol.
    for (const char* c : {"corpo", "detalhe", "destaque"}) cores[c] = "#000000";
    for (const auto& [e, x] : extras.items()) {
      const Json doExtra = x.is_object() ? x.value("cores", Json::object()) : Json::object();
      for (const auto& [k, v] : doExtra.items()) {
        // Passed an empty set of names, because a colour defined here has no palette of other
        // names to refer to.
        E::ConferirCor(v, Json::object(), onde + "/extras/" + e + "/cores/" + k, p);
        if (!cores.contains(k)) cores[k] = v;
      }
    }
    for (const auto& [k, v] : daForma.items()) E::ConferirCor(v, Json::object(), onde + "/cores/" + k, p);
    auto extra = [&](const Json& x, const std::string& aqui) {
      for (const char* k : {"com", "sem"})
        if (x.is_object() && x.contains(k) && (!x[k].is_string() || !extras.contains(x[k].get<std::string>())))
          p.Add(aqui, std::string("\"") + k + "\": unknown extra " + x[k].dump() + " of the shape");
    };
    const Json malhas = f.value("malhas", Json::object());
    // The joints returned are what the clips are checked against further down, so this has to come
    // before them.
    const std::vector<E::Junta> juntas = E::ConferirJuntas(f.value("juntas", Json()), onde + "/juntas", p);
    const Json lista = f.value("juntas", Json::array());
    for (size_t i = 0; lista.is_array() && i < lista.size(); ++i) {
      const Json& j = lista[i];
      const std::string aqui = onde + "/juntas/" + std::to_string(i);
      if (!j.is_object()) continue;
      extra(j, aqui);
      if (j.contains("malha") && (!j["malha"].is_string() || !malhas.contains(j["malha"].get<std::string>())))
        p.Add(aqui, "unknown mesh " + j["malha"].dump());
      if (j.contains("material") && (!j["material"].is_string() || !Um(j["material"].get<std::string>(), kMateriais)))
        p.Add(aqui, "unknown material " + j["material"].dump() + " (solido, brilho, halo)");
      if (j.contains("efeito") && (!j["efeito"].is_string() || !efeitos.contains(j["efeito"].get<std::string>())))
        p.Add(aqui, "unknown effect " + j["efeito"].dump() + " (one of \"efeitos\")");
    }
    // Parts, and the groups of parts an extra adds or takes away.
    std::function<void(const Json&, const std::string&)> pecas = [&](const Json& l, const std::string& aqui) {
      if (!l.is_array()) {
        p.Add(aqui, "a mesh is a list of parts");
        return;
      }
      for (size_t i = 0; i < l.size(); ++i) {
        const std::string a = aqui + "/" + std::to_string(i);
        if (l[i].is_object()) {
          extra(l[i], a);
          if (!l[i].contains("com") && !l[i].contains("sem")) p.Add(a, "a group of parts needs \"com\" or \"sem\"");
          pecas(l[i].value("pecas", Json()), a + "/pecas");
        } else {
          E::ConferirPeca(l[i], cores, a, p);
        }
      }
    };
    for (const auto& [m, l] : malhas.items()) pecas(l, onde + "/malhas/" + m);
    const Json clips = f.value("clips", Json::array());
    // Starts true when the shape names no first clip, so the member is optional. It also guards
    // the report below: f is const, and reading a missing key from it with [] is not allowed.
    bool inicial = !f.contains("clip_inicial");
    for (size_t i = 0; clips.is_array() && i < clips.size(); ++i) {
      extra(clips[i], onde + "/clips/" + std::to_string(i));
      E::ConferirClip(clips[i], juntas, onde + "/clips/" + std::to_string(i), p);
      if (clips[i].is_object() && E::Texto(clips[i], "nome") == E::Texto(f, "clip_inicial")) inicial = true;
    }
    if (!inicial) p.Add(onde + "/clip_inicial", "no clip named " + f["clip_inicial"].dump());
    for (const char* k : {"som", "fala"})
      if (!f.contains(k) || !f[k].is_string()) p.Add(onde, std::string("a shape needs its \"") + k + "\"");
    if (f.contains("explosao") && !E::Vetor(f["explosao"], 3))
      p.Add(onde + "/explosao", "takes 3 numbers, got " + f["explosao"].dump());
  }
}

void FormasDeTransporte::ConferirTabela(const Json& transportes, const Json& dados, E::Problemas& p) {
  const Json lista = transportes.is_object() ? transportes.value("transportes", Json()) : Json();
  if (!lista.is_array()) {
    p.Add("transportes", "the rides are a list");
    return;
  }
  const Json formas = dados.is_object() ? dados.value("formas", Json::object()) : Json::object();
  std::set<std::string> vistos;
  for (size_t i = 0; i < lista.size(); ++i) {
    const Json& t = lista[i];
    const std::string onde = "transportes/" + std::to_string(i);
    const std::string prefab = t.is_object() ? E::Texto(t, "prefab") : std::string();
    if (prefab.empty()) p.Add(onde, "a ride needs a \"prefab\" name");
    // The prefab has to be unique because Construir names the ride's meshes after it; two rides
    // sharing one would share mesh names as well. A second entry with no prefab is reported here
    // too, as a repeat of the empty name.
    if (!vistos.insert(prefab).second) p.Add(onde, "prefab \"" + prefab + "\" is listed twice");
    const std::string forma = t.is_object() ? E::Texto(t, "forma") : std::string();
    auto f = formas.find(forma);
    if (f == formas.end()) {
      // The checks below read the shape through f, so an entry with an unknown shape stops here
      // and its extras and colours are not looked at.
      p.Add(onde, "ride \"" + prefab + "\": unknown shape \"" + forma + "\"");
      continue;
    }
    for (const Json& e : t.value("extras", Json::array()))
      if (!e.is_string() || !f->value("extras", Json::object()).contains(e.get<std::string>()))
        p.Add(onde, "ride \"" + prefab + "\": the shape \"" + forma + "\" has no extra " + e.dump());
    for (const char* c : {"corpo", "detalhe", "destaque", "explosao"}) {
      // A ride's colours are the ones that parts and effects refer to by name, so they must be
      // written out: a name such as "azul" is refused, and so is a missing member, reported as
      // null. A value starting with # goes on to the full colour check.
      const Json cor = t.value(c, Json());
      if (!cor.is_string() || cor.get<std::string>().empty() || cor.get<std::string>()[0] != '#')
        p.Add(onde + "/" + c, "ride \"" + prefab + "\": a colour \"#rrggbb\", got " + cor.dump());
      else
        E::ConferirCor(cor, Json::object(), onde + "/" + c, p);
    }
  }
}

}  // namespace game
