/*
 * Builds ride records from the catalog text, one by its code or all in a list. Nothing is cached:
 * each request loads and parses the text again and returns new records, so a change to one does
 * not show in another.
 */
#include "game/progression/Transporte.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/progression/CatalogoXml.h"

namespace game {

namespace {
constexpr const char* kSemCatalogo = "lista de transportes nao disponivel";

TransportePtr Montar(const pugi::xml_node& n) {
  auto t = std::make_shared<Transporte>();
  t->codigo = n.attribute("codigo").value();
  t->preco = catalogo::Inteiro(n, "preco");
  t->customizavel = catalogo::Booleano(n, "customizavel");
  // A missing attribute reads as empty text, so an entry without prefab gets just "Transportes/".
  t->caminhoDoModelo = std::string(Transporte::kPastaModelos) + n.attribute("prefab").value();
  t->SetClasseControlador(n.attribute("controlador").value());
  t->labelAnalytics = n.attribute("labelAnalytics").value();
  t->mEvasaoString = n.attribute("mEvasao").value();
  return t;
}
}  // namespace

TransportePtr Transporte::ProcurarNoCatalogo(std::string_view xml, std::string_view c) {
  // Without this test, the empty code would match an entry that has no codigo.
  if (c.empty()) return nullptr;
  pugi::xml_document doc;
  if (!catalogo::Abrir(doc, xml, "de transportes")) return nullptr;
  TransportePtr achado;
  catalogo::ParaCada(doc, "Transporte", [&](const pugi::xml_node& n) {
    if (c != n.attribute("codigo").value()) return true;
    achado = Montar(n);
    achado->yLoja = static_cast<float>(catalogo::Inteiro(n, "yloja"));
    // False ends the walk, so of two entries with the same code the first wins.
    return false;
  });
  return achado;
}

std::vector<TransportePtr> Transporte::LerCatalogo(std::string_view xml) {
  std::vector<TransportePtr> out;
  pugi::xml_document doc;
  if (!catalogo::Abrir(doc, xml, "de transportes")) return out;
  catalogo::ParaCada(doc, "Transporte", [&](const pugi::xml_node& n) {
    TransportePtr t = Montar(n);
    t->yLoja = catalogo::Decimal(n, "yloja");
    t->yPosLoja = catalogo::Decimal(n, "yPosLoja");
    out.push_back(std::move(t));
    return true;
  });
  return out;
}

TransportePtr Transporte::GetTransportePorCodigo(std::string_view c) {
  std::optional<std::string> xml = eng::Resources::LoadText(kRecurso);
  if (!xml) {
    eng::Log::Warning(kSemCatalogo);
    return nullptr;
  }
  return ProcurarNoCatalogo(*xml, c);
}

// Nullopt means the catalog is missing; a catalog that cannot be parsed gives an empty list.
std::optional<std::vector<TransportePtr>> Transporte::GetTransportes() {
  std::optional<std::string> xml = eng::Resources::LoadText(kRecurso);
  if (!xml) {
    eng::Log::Warning(kSemCatalogo);
    return std::nullopt;
  }
  return LerCatalogo(*xml);
}

TransportePtr Transporte::GetZandorinho() {
  auto t = std::make_shared<Transporte>();
  // The code and model path stay empty and the price 0, as this record has no catalog entry behind
  // it.
  t->SetClasseControlador("ZandorinhoController");
  return t;
}

}  // namespace game
