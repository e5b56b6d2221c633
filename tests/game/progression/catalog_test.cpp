// The ride catalog: the lookup by code, the list reader, the on-foot record and the data file.
#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

#include "ProgressionFixture.h"
#include "engine/core/Resources.h"
#include "game/progression/CatalogoXml.h"
#include "game/progression/Transporte.h"

using game::Transporte;

namespace {

// The fixture's clean state is used as it is; the missing-catalog test relies on it when it stores
// a record and builds a profile from it.
class RideCatalog : public progtest::ProgressionTest {};

// T01 appears twice with different values, T02 sits one level deeper inside Grupo, and T03 belongs
// to an element of another name, so it must not count as a ride.
constexpr const char* kCatalogo = R"(<?xml version="1.0"?>
<Qualquer>
  <Transporte codigo="T01" preco="750" customizavel="True" prefab="Camelo" controlador="CameloController"
              yloja="150" yPosLoja="0.25" labelAnalytics="camelo" mEvasao="15"/>
  <Grupo>
    <Transporte codigo="T02" preco="2500" customizavel="false" prefab="TapeteVoador"
                controlador="TapeteVoadorController" yloja="140" yPosLoja="1.5" labelAnalytics="tapete" mEvasao="30"/>
    <Outro codigo="T03"/>
  </Grupo>
  <Transporte codigo="T01" preco="1" customizavel="false" prefab="Duplicado" controlador="NuvemController"
              yloja="0" yPosLoja="0" labelAnalytics="" mEvasao=""/>
</Qualquer>)";

TEST_F(RideCatalog, LookupBuildsTheFirstEntryWithTheCodeAndLeavesTheHeightAtZero) {
  auto t = Transporte::ProcurarNoCatalogo(kCatalogo, "T01");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->codigo, "T01");
  EXPECT_EQ(t->preco, 750) << "the first of two entries with one code";
  EXPECT_TRUE(t->customizavel) << "\"True\" reads as true";
  // The prefab attribute holds only the bare name; the reader puts the "Transportes/" folder in
  // front of it.
  EXPECT_EQ(t->caminhoDoModelo, "Transportes/Camelo");
  EXPECT_EQ(t->GetNomeClasseControlador(), "CameloController");
  EXPECT_EQ(t->yLoja, 150.0f);
  // The entry says 0.25, but the lookup by code does not fill this field. Only the list reader
  // does, as the next test shows.
  EXPECT_EQ(t->yPosLoja, 0.0f);
  EXPECT_EQ(t->labelAnalytics, "camelo");
  EXPECT_EQ(t->mEvasaoString, "15");
  EXPECT_FALSE(t->instanciaLoja);

  auto nested = Transporte::ProcurarNoCatalogo(kCatalogo, "T02");
  ASSERT_NE(nested, nullptr) << "entries are found wherever they stand";
  EXPECT_FALSE(nested->customizavel);
  // T03 exists in the text, but not on a Transporte element. "t01" and "T1" show that a code must
  // match exactly, in letter case and in length.
  for (const char* ausente : {"", "T03", "t01", "T1"})
    EXPECT_EQ(Transporte::ProcurarNoCatalogo(kCatalogo, ausente), nullptr) << ausente;
}

TEST_F(RideCatalog, ListReaderKeepsFileOrderAndReadsTheDisplayHeight) {
  auto lista = Transporte::LerCatalogo(kCatalogo);
  // Unlike the lookup, the list keeps both T01 entries; with the nested T02 that makes three.
  ASSERT_EQ(lista.size(), 3u);
  EXPECT_EQ(lista[0]->codigo, "T01");
  EXPECT_EQ(lista[0]->yPosLoja, 0.25f);
  EXPECT_EQ(lista[1]->codigo, "T02");
  EXPECT_EQ(lista[1]->yPosLoja, 1.5f);
  EXPECT_EQ(lista[1]->yLoja, 140.0f);
  EXPECT_EQ(lista[2]->caminhoDoModelo, "Transportes/Duplicado");
  // The unclosed b element makes the text malformed, and that yields an empty list.
  EXPECT_TRUE(Transporte::LerCatalogo("<a><b></a>").empty());
}

TEST_F(RideCatalog, OnFootRecordIsNewOnEveryCall) {
  auto a = Transporte::GetZandorinho();
  auto b = Transporte::GetZandorinho();
  // Both records are still held here, so different addresses prove separate objects; a freed one
  // could have had its address reused.
  EXPECT_NE(a.get(), b.get());
  for (auto* t : {a.get(), b.get()}) {
    EXPECT_EQ(t->codigo, "");
    EXPECT_EQ(t->preco, 0);
    EXPECT_EQ(t->caminhoDoModelo, "");
    EXPECT_FALSE(t->customizavel);
    EXPECT_EQ(t->GetNomeClasseControlador(), "ZandorinhoController");
  }
}

TEST_F(RideCatalog, GameCatalogHasTenRidesDrivenByTheFiveControllers) {
  auto lista = Transporte::GetTransportes();
  ASSERT_TRUE(lista.has_value());
  ASSERT_EQ(lista->size(), 10u);
  // The dodge bonus shown in the menu matches the controller's lane-change factor.
  const std::map<std::string, std::string> evasao = {{"CameloController", "15"},
                                                     {"TapeteVoadorController", "30"},
                                                     {"NuvemController", "50"},
                                                     {"KibeTunadoController", "65"},
                                                     {"SkateVoadorController", "70"}};
  std::set<std::string> codigos, controladores;
  for (size_t i = 0; i < lista->size(); ++i) {
    const Transporte& t = *(*lista)[i];
    char esperado[24];
    // Codes count from 1 with two digits, so index 0 must be T01 and index 9 must be T10.
    std::snprintf(esperado, sizeof esperado, "T%02zu", i + 1);
    EXPECT_EQ(t.codigo, esperado);
    codigos.insert(t.codigo);
    controladores.insert(t.controlador);
    // An unknown controller ends the test here, before at() on the next line would throw for a
    // missing key.
    ASSERT_TRUE(evasao.count(t.controlador)) << t.controlador;
    EXPECT_EQ(t.mEvasaoString, evasao.at(t.controlador)) << t.codigo;
    EXPECT_GT(t.preco, 0);
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix check.
    EXPECT_EQ(t.caminhoDoModelo.rfind("Transportes/", 0), 0u);
    // Looks each ride up again by its code, so the list reader and the lookup must agree on the
    // same data file.
    auto porCodigo = Transporte::GetTransportePorCodigo(t.codigo);
    ASSERT_NE(porCodigo, nullptr);
    EXPECT_EQ(porCodigo->preco, t.preco);
    EXPECT_EQ(porCodigo->yLoja, t.yLoja) << "display yaws are whole numbers";
  }
  EXPECT_EQ(codigos.size(), 10u);
  // Every controller was found in the map of five above, so five distinct names mean that each of
  // them drives at least one ride.
  EXPECT_EQ(controladores.size(), 5u);
  const auto& primeiro =
      *std::min_element(lista->begin(), lista->end(), [](auto& a, auto& b) { return a->preco < b->preco; });
  const auto& dragao = (*lista)[9];
  // Prices are compared, not entries, so another ride at the same top price would still pass.
  EXPECT_EQ(dragao->preco,
            std::max_element(lista->begin(), lista->end(), [](auto& a, auto& b) { return a->preco < b->preco; })
                ->get()
                ->preco)
      << "the dragon is the long-term goal";
  EXPECT_LE(primeiro->preco, 1000) << "a first ride within a few good runs";
}

TEST_F(RideCatalog, MissingCatalogIsLoggedAndGivesNone) {
  // The data directory is shared static state, so the old value is kept to be put back at the end.
  auto antes = eng::Resources::DataDir();
  eng::Resources::SetDataDir(progtest::PastaTemporaria("vazio"));
  EXPECT_EQ(Transporte::GetTransportePorCodigo("T01"), nullptr);
  EXPECT_FALSE(Transporte::GetTransportes().has_value());
  // One message for each of the two calls. They are counted before the profile is built, since
  // that needs the ride as well and could add to the log.
  EXPECT_EQ(eng::Log::CountContaining("lista de transportes nao disponivel"), 2u);
  // The profile then stays on foot.
  Guardar(R"({"pi":{},"tp":{"c":"T01"},"op":{"i":"ENGLISH"}})");
  // The stored record names T01, which cannot be found, so the profile falls back to the on-foot
  // record with its empty code.
  EXPECT_EQ(Perfil().GetTransportePadrao()->codigo, "");
  // The checks above are all EXPECT, which do not leave the test on failure, so this line is still
  // reached.
  eng::Resources::SetDataDir(antes);
}

}  // namespace

// Catalog decimals read the same in every locale and on every build (the browser's C++ library
// has no float from_chars): a number read from the start of the text, 0 when none leads.
TEST(CatalogDecimal, ReadsFixedNotationFromTheStart) {
  // Reading stops at the first character that does not fit: "1.2.3" gives 1.2 at the second point,
  // and "1e5" gives 1 because exponents are not read. The 21-digit value is larger than a 64-bit
  // integer can hold, so digits cannot be gathered in one.
  struct Caso {
    const char* texto;
    float esperado;
  } casos[] = {{"0.25", 0.25f},
               {"1.5", 1.5f},
               {"150", 150.0f},
               {"-2.75", -2.75f},
               {" 3.5 ", 3.5f},
               {"0.005", 0.005f},
               {"12.", 12.0f},
               {".5", 0.5f},
               {"7.25abc", 7.25f},
               {"1.2.3", 1.2f},
               {"", 0.0f},
               {"abc", 0.0f},
               {"-", 0.0f},
               {".", 0.0f},
               {"+1", 1.0f},
               {"1e5", 1.0f},
               {"123456789012345678901", 123456789012345678901.0f}};
  for (const Caso& c : casos) {
    pugi::xml_document doc;
    pugi::xml_node n = doc.append_child("T");
    n.append_attribute("v") = c.texto;
    // The comparison allows a difference of a few units in the last place, so the reader need not
    // round exactly as the compiler does for the literals.
    EXPECT_FLOAT_EQ(game::catalogo::Decimal(n, "v"), c.esperado) << '"' << c.texto << '"';
  }
}
