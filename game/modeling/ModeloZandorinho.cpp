/*
 * Turns the character's data file into a tree of joints with meshes and clips. The file is read
 * and checked once, on first use; meshes, clips and the material are then shared by every model,
 * and only the objects are new on each build. Joints are created in the file's order, each hung
 * from one already made. Meshes pass through a step that rewrites their colours and texture
 * coordinates to fit the clothes atlas. The checker works only on the JSON it is given, so it can
 * also run on data that is not loaded here.
 */
#include "game/modeling/ModeloZandorinho.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/modeling/Modelagem.h"
#include "game/modeling/PecasDeDados.h"

namespace game {

using namespace eng;
using M = Modelagem;
namespace D = PecasDeDados;
using Json = nlohmann::json;

namespace {

// The body's texture atlas (256 x 256, v down), shared with the clothes generator
// (tools/roupas): the shirt's front with its print, the fabric of the back and sleeves, the
// head (where the headgear's and glasses' blend textures lay their shadows), and white for
// skin, shorts and shoes, which the clothes leave as they are.
enum class Mapa { TRONCO, MANGA, CABECA, PELE };

// Maps 0..1 inside a 128-pixel region to atlas coordinates, keeping 2 pixels clear of each edge so
// that sampling does not pick up the neighbouring region. For the region at (128, 0), the middle
// (0.5, 0.5) gives (192 / 256, 64 / 256) = (0.75, 0.25).
Vector2 Regiao(float x0, float y0, float fu, float fv) {
  auto c = [](float f) { return std::clamp(f, 0.0f, 1.0f); };
  return {(x0 + 2 + 124 * c(fu)) / 256.0f, (y0 + 2 + 124 * c(fv)) / 256.0f};
}

constexpr const char* kArquivo = ModeloZandorinho::kArquivo;

const Json& Dados() {
  static const Json j = [] {
    Json d = D::Ler(kArquivo);
    if (!d.is_object()) return Json::object();
    Esqueletos::Problemas p{std::string("data/") + kArquivo + ".json", {}};
    // This runs while the static is still being initialised, so Conferir must not call Dados(),
    // Cores() or Clips(), which would enter the same initialisation again. Problems do not stop
    // the load: the data is returned all the same.
    ModeloZandorinho::Conferir(d, p);
    p.Avisar();
    return d;
  }();
  return j;
}

const Json& Cores() {
  static const Json c = Dados().value("cores", Json::object());
  return c;
}

// An unknown name counts as skin, which keeps the vertex colours.
Mapa MapaDe(const std::string& nome) {
  return nome == "cabeca" ? Mapa::CABECA : nome == "tronco" ? Mapa::TRONCO : nome == "manga" ? Mapa::MANGA : Mapa::PELE;
}

// Shirt-coloured vertices turn white (the clothes texture colours them) and take the shirt's
// regions; the head is projected from the front; everything else samples white.
std::shared_ptr<Mesh> Vestivel(std::string chave, std::function<std::vector<Mesh::Part>()> f, Mapa mapa = Mapa::PELE) {
  return M::Cache(chave, [f = std::move(f), mapa, nome = chave] {
    const Color camisa = D::Cor(Json("camiseta"), Cores());
    auto m = Mesh::Merge(f());
    for (size_t i = 0; i < m->vertices.size(); ++i) {
      const Vector3 p = m->vertices[i];
      // A vertex without a normal gets a zero one, which fails the front test below and takes the
      // plain fabric.
      const Vector3 n = i < m->normals.size() ? m->normals[i] : Vector3{};
      Color& c = m->colors[i];
      // The tolerance absorbs rounding only, so a part painted in a clearly different shade of the
      // shirt colour keeps its own colour and stays out of the clothes texture.
      const bool camiseta =
          std::fabs(c.r - camisa.r) < 0.01f && std::fabs(c.g - camisa.g) < 0.01f && std::fabs(c.b - camisa.b) < 0.01f;
      // The centre of the white region, used by whatever no case below claims.
      Vector2 uv = {192.0f / 256.0f, 192.0f / 256.0f};
      if (mapa == Mapa::CABECA) {
        // Height 0.6 is the top of the region and -0.02 the bottom, as v runs down; x from -0.3 to
        // 0.3 spans its width.
        uv = Regiao(0, 128, (p.x + 0.3f) / 0.6f, (0.6f - p.y) / 0.62f);
      } else if (camiseta && (mapa == Mapa::TRONCO || mapa == Mapa::MANGA)) {
        c = Color::white();
        // Only faces turned to +z take the print: x = 0.28 is its left edge and x = -0.28 its
        // right. Other faces take the fabric, and those facing sideways are measured along z,
        // because x hardly changes across them.
        if (mapa == Mapa::TRONCO && n.z > 0.5f)
          uv = Regiao(0, 0, (0.28f - p.x) / 0.56f, (0.49f - p.y) / 0.46f);  // his right is the print's left
        else
          uv = Regiao(128, 0, ((std::fabs(n.x) > 0.5f ? p.z : p.x) + 0.3f) / 0.6f, (0.49f - p.y) / 0.6f);
      }
      m->uv[i] = uv;
    }
    m->MarkChanged();
    m->SetName(nome);
    return m;
  });
}

// A joint's mesh from the data file ("cabeca", "tronco", ...).
std::shared_ptr<Mesh> Malha(const char* nome) {
  // Meshes and segments share the "zandorinho/" keys, so a name must not be used for both: the
  // second would get the mesh of the first.
  const Json& m = Dados()["malhas"].value(nome, Json::object());
  const Json pecas = m.value("pecas", Json::array());
  return Vestivel(
      std::string("zandorinho/") + nome, [pecas] { return D::Pecas(pecas, Cores(), kArquivo); },
      MapaDe(Esqueletos::Texto(m, "mapa", "pele")));
}

// A limb segment hanging down from its joint.
std::shared_ptr<Mesh> Segmento(const char* nome) {
  const Json& d = Dados()["segmentos"].value(nome, Json::object());
  const float raio = d.value("raio", 0.05f), comprimento = d.value("comprimento", 0.2f);
  const Color c = D::Cor(d.value("cor", Json("pele")), Cores());
  // The capsule's height gets one radius more than the segment, and its middle goes half the
  // length below the joint: the defaults 0.05 and 0.2 give a height of 0.25 placed at -0.1. It
  // keeps the default skin map, so the limb shows its own colour.
  return Vestivel(std::string("zandorinho/") + nome, [=] {
    return std::vector<Mesh::Part>{M::P(Mesh::Capsule(raio, comprimento + raio, 8, 2, c), {0, -comprimento * 0.5f, 0})};
  });
}

// The clips, read once: every model of the character shares them.
const std::vector<std::shared_ptr<AnimationClip>>& Clips() {
  static const auto clips = [] {
    std::vector<std::shared_ptr<AnimationClip>> out;
    for (const Json& c : Dados().value("clips", Json::array()))
      if (c.is_object()) out.push_back(Esqueletos::Clip(c));
    return out;
  }();
  return clips;
}

}  // namespace

// One material for every model, so a texture set on it dresses them all. Within this class the
// plain name means this method, hence the full eng::Material.
std::shared_ptr<eng::Material> ModeloZandorinho::Material() {
  static auto m = eng::Material::Create(ShaderKind::Lit, Color::white(), "Zandorinho");
  return m;
}

GameObject* ModeloZandorinho::Construir(GameObject* pai) {
  GameObject* raiz = M::Vazio(pai, kNome, {0, -kAlturaDosPes, 0}, {0, 90, 0});
  std::map<std::string, GameObject*> juntas;
  // A parent has to come before its children in the list: a joint whose parent is empty or not yet
  // built hangs from the root. The inner `pai` is the parent joint's name and hides the parameter.
  for (const Json& j : Dados().value("esqueleto", Json::array())) {
    if (!j.is_object()) continue;
    const std::string nome = Esqueletos::Texto(j, "nome"), pai = Esqueletos::Texto(j, "pai");
    auto it = juntas.find(pai);
    GameObject* g =
        M::Vazio(pai.empty() || it == juntas.end() ? raiz : it->second, nome, D::Vetor(j.value("pos", Json())));
    std::shared_ptr<Mesh> m;
    if (j.contains("malha")) m = Malha(Esqueletos::Texto(j, "malha").c_str());
    // A segment replaces the mesh when a joint names both; a joint with neither stays a bare
    // pivot.
    if (j.contains("segmento")) m = Segmento(Esqueletos::Texto(j, "segmento").c_str());
    if (m) AddMesh(g, std::move(m), Material());
    // With a repeated name the later joint wins, both as parent for the joints that follow and for
    // the hand's tag.
    juntas[nome] = g;
  }
  if (auto it = juntas.find(kJuntaMao); it != juntas.end()) it->second->SetTag(kTagMao);

  auto* anim = raiz->AddComponent<Animation>();
  for (const auto& c : Clips()) anim->AddClip(c);
  anim->defaultClip = Esqueletos::Texto(Dados(), "clip_inicial");
  anim->playAutomatically = true;
  return raiz;
}

// Collects problems instead of stopping at the first; only a file that is not an object ends the
// check early. Missing sections read as empty or null, so the later steps can still run.
void ModeloZandorinho::Conferir(const Json& dados, Esqueletos::Problemas& p) {
  namespace E = Esqueletos;
  if (!dados.is_object()) {
    p.Add("", "the file is not an object");
    return;
  }
  const Json cores = dados.value("cores", Json::object());
  // Checked against an empty palette because D::Cor looks a name up only once: a palette entry
  // cannot be the name of another entry.
  for (const auto& [k, v] : cores.items()) E::ConferirCor(v, Json::object(), "cores/" + k, p);
  const Json malhas = dados.value("malhas", Json::object()), segmentos = dados.value("segmentos", Json::object());
  for (const auto& [nome, m] : malhas.items()) {
    const Json pecas = m.is_object() ? m.value("pecas", Json()) : Json();
    if (!pecas.is_array()) p.Add("malhas/" + nome, "a mesh needs its \"pecas\"");
    for (size_t i = 0; pecas.is_array() && i < pecas.size(); ++i)
      E::ConferirPeca(pecas[i], cores, "malhas/" + nome + "/pecas/" + std::to_string(i), p);
  }
  for (const auto& [nome, s] : segmentos.items()) {
    // The object test comes first, since value() throws on anything else. The sizes are required
    // here although Segmento has defaults for them.
    if (!s.is_object() || !s.value("raio", Json()).is_number() || !s.value("comprimento", Json()).is_number())
      p.Add("segmentos/" + nome, "a segment needs \"raio\" and \"comprimento\"");
    else if (s.contains("cor"))
      E::ConferirCor(s["cor"], cores, "segmentos/" + nome + "/cor", p);
  }
  const Json esqueleto = dados.value("esqueleto", Json());
  // The joints found here are what the clips and the required bones are checked against, so this
  // comes before both.
  const std::vector<E::Junta> juntas = E::ConferirJuntas(esqueleto, "esqueleto", p);
  for (size_t i = 0; esqueleto.is_array() && i < esqueleto.size(); ++i) {
    const Json& j = esqueleto[i];
    const std::string onde = "esqueleto/" + std::to_string(i);
    if (j.is_object() && j.contains("malha") && !malhas.contains(Esqueletos::Texto(j, "malha")))
      p.Add(onde, "unknown mesh " + j["malha"].dump());
    if (j.is_object() && j.contains("segmento") && !segmentos.contains(Esqueletos::Texto(j, "segmento")))
      p.Add(onde, "unknown segment " + j["segmento"].dump());
  }
  // The joints the game holds things by.
  for (const char* n : {kJuntaCabeca, kJuntaMao})
    if (std::none_of(juntas.begin(), juntas.end(), [&](const E::Junta& j) { return j.nome == n; }))
      p.Add("esqueleto", std::string("missing bone \"") + n + "\"");
  const Json clips = dados.value("clips", Json());
  if (!clips.is_array()) p.Add("clips", "the clips are a list");
  // Stays false when the list is missing or empty, so that case is reported under "clip_inicial"
  // too.
  bool inicial = false;
  for (size_t i = 0; clips.is_array() && i < clips.size(); ++i) {
    E::ConferirClip(clips[i], juntas, "clips/" + std::to_string(i), p);
    if (clips[i].is_object() && Esqueletos::Texto(clips[i], "nome") == Esqueletos::Texto(dados, "clip_inicial"))
      inicial = true;
  }
  if (!inicial) p.Add("clip_inicial", "no clip named " + dados.value("clip_inicial", Json()).dump());
}

bool ModeloZandorinho::TemClip(const std::string& nome) {
  return std::any_of(Clips().begin(), Clips().end(), [&](const auto& c) { return c->name() == nome; });
}

}  // namespace game
