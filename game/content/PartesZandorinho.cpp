/*
 * Builds the catalogue of wearables from the JSON file and registers one template per part.
 * Registrar reads the three lists, and each usable entry becomes a record plus a template whose
 * builder fills a component from that record. The catalogue is a single shared object, and
 * templates are tied to their records by index. Registrar has to run before the lookups return
 * anything.
 */
#include "game/content/PartesZandorinho.h"

#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "game/modeling/Modelagem.h"
#include "game/modeling/PecasDeDados.h"
#include "game/player/VisualDoZandorinho.h"

namespace game {

using namespace eng;
using Json = nlohmann::json;

namespace {

using PecasDeDados::Pecas;
using PecasDeDados::Vetor;

// The map holds indexes because the vector may move its records as it grows.
struct Catalogo {
  bool lido = false;
  std::vector<PartesZandorinho::Dados> partes;
  std::map<const Prefab*, size_t> porModelo;
};

Catalogo& Cat() {
  static Catalogo c;
  return c;
}

constexpr Vector3 kOlhos{0, -0.02f, 0.26f};

struct Fonte {
  const char* chave;
  TipoDeParteZandorinho tipo;
};

void RegistrarModelo(const Json& item, const Json& bases, TipoDeParteZandorinho tipo) {
  Catalogo& cat = Cat();
  PartesZandorinho::Dados d;
  d.tipo = tipo;
  d.codigo = item.value("codigo", std::string());
  // The code forms the template path, so an entry without one cannot be registered.
  if (d.codigo.empty()) {
    Log::Warning("parte sem codigo em " + std::string(PartesZandorinho::kArquivo));
    return;
  }
  d.preco = item.value("preco", 0);
  // Glasses are modelled around the lenses, which sit at the eyes.
  d.posicao = Vetor(item.value("posicao", Json()), tipo == TipoDeParteZandorinho::OCULOS ? kOlhos : Vector3{});
  d.rotacao = Vetor(item.value("rotacao", Json()));
  d.ocultarOculos = item.value("ocultarOculos", false);
  d.exclusiva = item.value("exclusiva", false);

  const Json cores = item.value("cores", Json::object());
  std::vector<Mesh::Part> partes;
  std::string ao = item.value("ao", std::string());
  // A base lends its pieces, painted with this part's colours, and the part's own pieces follow.
  // An unknown base is only logged, and the part keeps its own pieces.
  if (item.contains("base")) {
    const std::string nomeBase = item.value("base", std::string());
    auto b = bases.find(nomeBase);
    if (b == bases.end() || !b->is_object()) {
      Log::Warning("base de modelo desconhecida \"" + nomeBase + "\" em " + d.codigo);
    } else {
      partes = Pecas(b->value("pecas", Json()), cores, d.codigo);
      // The part's own "ao" wins over the one from the base.
      if (ao.empty()) ao = b->value("ao", std::string());
    }
  }
  for (auto& p : Pecas(item.value("pecas", Json()), cores, d.codigo)) partes.push_back(std::move(p));
  if (tipo == TipoDeParteZandorinho::ROUPA) d.textura = PartesZandorinho::kTexturas + d.codigo;
  if (!ao.empty()) d.texturaAO = PartesZandorinho::kTexturas + ao;

  const std::string caminho = std::string(PartesZandorinho::Pasta(tipo)) + "/" + d.codigo;
  // Taken before the push, so it is the position the record is about to get.
  const size_t indice = cat.partes.size();
  cat.partes.push_back(d);
  // Stays null for a part without pieces; its template then carries only the record.
  std::shared_ptr<Mesh> malha;
  if (!partes.empty()) {
    malha = Mesh::Merge(partes);
    malha->SetName("parte/" + d.codigo);
  }
  // The builder keeps the index and looks the record up when it runs, since a reference could
  // dangle after a later push.
  const Prefab* p = Prefab::Register(caminho, d.codigo, [indice, malha](GameObject& g) {
    const PartesZandorinho::Dados& dd = Cat().partes[indice];
    auto* v = g.AddComponent<VisualDoZandorinho>();
    PartesZandorinho::Preencher(*v, dd);
    if (malha) AddMesh(&g, malha, Modelagem::Solido());
  });
  cat.porModelo[p] = indice;
}

}  // namespace

const char* PartesZandorinho::Pasta(TipoDeParteZandorinho tipo) {
  switch (tipo) {
    case TipoDeParteZandorinho::COBERTURA:
      return kCoberturas;
    case TipoDeParteZandorinho::ROUPA:
      return kRoupas;
    case TipoDeParteZandorinho::OCULOS:
      return kOculos;
    default:
      return "";
  }
}

bool PartesZandorinho::Registrar() {
  // Runs on every call, even when the catalogue is already loaded.
  GuardaRoupa::Instalar(&Registrar, &DadosDe);
  Catalogo& cat = Cat();
  // A cleared template registry (a fresh world in tests) needs the templates again.
  if (cat.lido &&
      (cat.partes.empty() || Prefab::Find(std::string(Pasta(cat.partes[0].tipo)) + "/" + cat.partes[0].codigo)))
    return !cat.partes.empty();
  // Starting over discards the old records, so pointers obtained from DadosDe must not be kept
  // across a reload.
  cat = Catalogo{};
  // Set before reading, so after a missing or invalid file later calls return false without trying
  // again.
  cat.lido = true;
  std::optional<std::string> texto = Resources::LoadText(kArquivo);
  if (!texto) return false;
  // Without exceptions, bad text gives a discarded value, which the next test catches.
  Json j = Json::parse(*texto, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    Log::Warning(std::string(kArquivo) + " nao e um JSON valido; nenhuma parte do visual");
    return false;
  }
  const Json bases = j.value("bases", Json::object());
  // This order is also the order of Todas: headgear, clothes, then glasses, wherever the keys
  // stand in the file.
  for (Fonte f : {Fonte{"coberturas", TipoDeParteZandorinho::COBERTURA}, Fonte{"roupas", TipoDeParteZandorinho::ROUPA},
                  Fonte{"oculos", TipoDeParteZandorinho::OCULOS}}) {
    const Json lista = j.value(f.chave, Json::array());
    if (!lista.is_array()) continue;
    for (const Json& item : lista)
      if (item.is_object()) RegistrarModelo(item, bases, f.tipo);
  }
  return !cat.partes.empty();
}

const std::vector<PartesZandorinho::Dados>& PartesZandorinho::Todas() { return Cat().partes; }

// The pointer leads into the catalogue's vector and holds only while that vector is unchanged.
const PartesZandorinho::Dados* PartesZandorinho::DadosDe(const Prefab* p) {
  auto it = Cat().porModelo.find(p);
  return it == Cat().porModelo.end() ? nullptr : &Cat().partes[it->second];
}

void PartesZandorinho::Preencher(VisualDoZandorinho& v, const Dados& d) {
  v.nome = d.codigo;
  v.preco = d.preco;
  v.tipo = d.tipo;
  v.codigo = d.codigo;
  v.posicao = d.posicao;
  v.rotacao = d.rotacao;
  v.ocultarOculos = d.ocultarOculos;
  v.exclusiva = d.exclusiva;
  // An empty path means no texture, so the field is cleared and nothing is loaded.
  v.texturaAO = d.texturaAO.empty() ? nullptr : Texture::Load(d.texturaAO);
  v.textura = d.textura.empty() ? nullptr : Texture::Load(d.textura);
}

}  // namespace game
