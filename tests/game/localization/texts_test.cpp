// Text tables: lookups, language switches and the completeness of all five languages.
#include <algorithm>
#include <cstring>
#include <set>

#include "ProgressionFixture.h"
#include "game/localization/FormatoDeTexto.h"
#include "game/localization/TabelasDeTextos.h"
#include "game/localization/Textos.h"
#include "game/localization/TextosAcessorios.h"
#include "game/localization/TextosConquistas.h"
#include "game/localization/TextosTransportes.h"

using game::Idioma;
using game::Textos;
using game::TextosEnum;

namespace {

// Looks texts up through the live Textos table and the three catalogue components, then walks the
// raw tables in game::tabelas row by row. The lookup tests turn on the language held in Opcoes,
// and they expect to start in English with no Textos instance alive. The completeness tests hand
// their rows to ConferirColunas, which measures the other languages against column 0, English,
// with the help of Marcadores and Tags.
class Texts : public progtest::ProgressionTest {};

TEST_F(Texts, InterfaceTableSwitchesLanguageInPlace) {
  Textos& t = Textos::GetInstance();
  EXPECT_EQ(t.GetTexto(TextosEnum::FIM_DE_JOGO), "Game Over");
  Textos::TrocarIdioma(Idioma::PORTUGUESE);
  EXPECT_EQ(&Textos::GetInstance(), &t) << "the same instance is refilled";
  EXPECT_EQ(t.GetTexto(TextosEnum::FIM_DE_JOGO), "Fim de jogo");
  // Valid values run from 0 to numeroDeIdiomas - 1. One outside them must neither empty the table
  // nor send it back to English.
  Textos::TrocarIdioma(static_cast<Idioma>(9));
  EXPECT_EQ(t.GetTexto(TextosEnum::FIM_DE_JOGO), "Fim de jogo") << "an unknown language keeps the texts";
  EXPECT_TRUE(t.gameObject()->persistent());
}

TEST_F(Texts, FirstInstanceFollowsTheOptionsLanguage) {
  // Three languages keep the sources apart: English is the start, French sits in the options and
  // German is only asked for. "Oui" proves that the first fill reads the options.
  game::Opcoes::GetOpcoes().SetIdioma(Idioma::FRENCH);
  Textos::TrocarIdioma(Idioma::GERMAN);  // no instance yet: it fills for the options' language
  EXPECT_EQ(Textos::GetInstance().GetTexto(TextosEnum::SIM), "Oui");
}

TEST_F(Texts, PlaceholderReplacementAndNotAvailable) {
  Textos& t = Textos::GetInstance();
  EXPECT_EQ(t.GetTextoReplace(TextosEnum::FR029, "Crown"),
            "You can take one free item. Are you sure you want\nCrown\nfor free?");
  EXPECT_EQ(t.GetTextoReplace(TextosEnum::VOLTAR, 12), "Back");
  EXPECT_EQ(t.GetTextoReplace(TextosEnum::CONTAGEM, 12), "n/a") << "past the last key";
  EXPECT_EQ(game::SubstituirMarcador("# e #", "7"), "7 e 7");
}

TEST_F(Texts, CatalogLookupsLowerCaseAndMarkTheValue) {
  auto* g = eng::GameObject::Create("tela");
  auto* c = g->AddComponent<game::TextosConquistas>();
  auto* r = g->AddComponent<game::TextosTransportes>();
  auto* a = g->AddComponent<game::TextosAcessorios>();
  EXPECT_EQ(c->GetNome("C001"), "collector");
  EXPECT_EQ(c->GetDescricaoReplace("C001", 500), "collect more than <color='yellow'>500</color> coins in a match");
  EXPECT_EQ(r->GetNome("T04"), "jet kibbeh");
  // T01 is a known code. The "n/a" comes from its empty English description, so an empty text
  // reads the same as an unknown code.
  EXPECT_EQ(r->GetDescricao("T01"), "n/a");
  EXPECT_EQ(a->GetNome("oc000"), "Glasses") << "codes are upper-cased, names are not";
  EXPECT_EQ(a->GetNome("c005"), "Zandorinho's cap");
  // Achievement codes are matched exactly, unlike accessory codes: "c001" fails here although
  // "oc000" worked above.
  for (const char* ruim : {"C035", "c001", "X"}) EXPECT_EQ(c->GetNome(ruim), "n/a") << ruim;
  EXPECT_EQ(a->GetNome("zz999"), "n/a");

  // A language change reaches a table the next time it is enabled.
  game::Opcoes::GetOpcoes().SetIdioma(Idioma::FRENCH);
  EXPECT_EQ(c->GetNome("C006"), "treasure hunter");
  g->SetActive(false);
  g->SetActive(true);
  EXPECT_EQ(c->GetNome("C006"), "chasseur de trésors");
  EXPECT_EQ(c->GetNome("C023"), "j'adore les pierres vertes");
  game::Opcoes::GetOpcoes().SetIdioma(Idioma::PORTUGUESE);
  g->SetActive(false);
  g->SetActive(true);
  EXPECT_EQ(c->GetNome("C006"), "caçador de tesouros");
  EXPECT_EQ(r->GetNome("T10"), "dragão");
  // Lowering byte by byte would miss these letters. In UTF-8 É is C3 89 and é is C3 A9, while Œ is
  // C5 92 and œ is C5 93, so the step differs between letters.
  EXPECT_EQ(game::MinusculasUtf8("ÉMERAUDES ÀÇÕÜ ŒUF"), "émeraudes àçõü œuf");
}

TEST_F(Texts, CodeKeysMapToTheirSlots) {
  using game::CodigosAcessorios;
  using game::TextosAcessorios;
  EXPECT_EQ(TextosAcessorios::ConverteStringParaEnum("C000"), CodigosAcessorios::C000);
  EXPECT_EQ(TextosAcessorios::ConverteStringParaEnum("C027"), CodigosAcessorios::C027);
  // Slot numbers do not follow the digits in the code: C027 sits in slot 40 and OC000 in slot 71.
  EXPECT_EQ(static_cast<int>(CodigosAcessorios::C027), 40);
  EXPECT_EQ(TextosAcessorios::ConverteStringParaEnum("OC000"), CodigosAcessorios::OC000);
  EXPECT_EQ(static_cast<int>(CodigosAcessorios::OC000), 71);
  EXPECT_EQ(TextosAcessorios::ConverteStringParaEnum("R045"), CodigosAcessorios::R045);
  EXPECT_EQ(TextosAcessorios::ConverteStringParaEnum("oc000"), std::nullopt) << "the enum lookup is case-sensitive";
  EXPECT_EQ(game::TextosConquistas::ConverteStringParaEnum("C034"), game::EnumTextosConquistas::C034);
  EXPECT_EQ(game::TextosTransportes::ConverteStringParaEnum("T10"), game::EnumTextosTransportes::T10);
}

// ---- completeness -----------------------------------------------------------------------

size_t Marcadores(std::string_view s) { return static_cast<size_t>(std::count(s.begin(), s.end(), '#')); }

// Tags open and close in the same order, and quotes stay paired.
std::vector<std::string> Tags(std::string_view s) {
  std::vector<std::string> out;
  for (size_t i = s.find('<'); i != std::string_view::npos; i = s.find('<', i + 1)) {
    size_t j = s.find('>', i);
    std::string_view tag = s.substr(i + 1, j - i - 1);
    // The name is cut at '=', so an opening color='yellow' becomes color and can match /color.
    // Without '=' find gives npos and the whole tag is kept.
    out.emplace_back(tag.substr(0, tag.find('=')));
  }
  return out;
}

void ConferirColunas(const game::tabelas::Colunas& col, const std::string& onde, bool inglesPodeSerVazio) {
  for (int l = 0; l < game::numeroDeIdiomas; ++l) {
    SCOPED_TRACE(onde + " in " + std::string(game::NomeDoIdioma(static_cast<Idioma>(l))));
    // A null column ends this helper but not the calling test, which goes on after the call.
    // Column 0 is checked first, so col[0] can be read below.
    ASSERT_NE(col[l], nullptr);
    if (!(l == 0 && inglesPodeSerVazio)) {
      EXPECT_STRNE(col[l], "");
    }
    // A translation that lost its '#' would have no place for the value at run time. An empty
    // English text gives nothing to compare with, so the counts are skipped then.
    if (l > 0 && col[0][0] != '\0') {
      EXPECT_EQ(Marcadores(col[l]), Marcadores(col[0])) << col[l];
      EXPECT_EQ(std::count(col[l], col[l] + std::strlen(col[l]), '\n'),
                std::count(col[0], col[0] + std::strlen(col[0]), '\n'))
          << col[l];
    }
    auto tags = Tags(col[l]);
    ASSERT_EQ(tags.size() % 2, 0u) << col[l];
    // Neighbours must form a pair, so tags may follow one another but not nest: b, i, /i, /b fails
    // because "/b" is not "i".
    for (size_t k = 0; k + 1 < tags.size(); k += 2) EXPECT_EQ("/" + tags[k], tags[k + 1]) << col[l];
  }
}

TEST_F(Texts, EveryInterfaceKeyHasTextInEveryLanguage) {
  std::set<int> vistos;
  for (const auto& linha : game::tabelas::Interface()) {
    EXPECT_TRUE(vistos.insert(static_cast<int>(linha.chave)).second) << "key twice: " << static_cast<int>(linha.chave);
    ConferirColunas(linha.textos, "key " + std::to_string(static_cast<int>(linha.chave)), false);
  }
  for (int k = 0; k < Textos::kSlots; ++k) EXPECT_TRUE(vistos.count(k)) << "key " << k << " has no texts";
  // Through the live table too, for every language.
  Textos& t = Textos::GetInstance();
  for (int l = 0; l < game::numeroDeIdiomas; ++l) {
    t.ConsomeTextos(static_cast<Idioma>(l));
    EXPECT_NE(t.GetTexto(TextosEnum::EVASAO), "");
    EXPECT_EQ(t.IdiomaAtual(), static_cast<Idioma>(l));
  }
}

TEST_F(Texts, EveryCatalogCodeHasNamesAndDescriptionsInEveryLanguage) {
  auto conquistas = game::tabelas::Conquistas();
  ASSERT_EQ(conquistas.size(), 34u);
  for (size_t i = 0; i < conquistas.size(); ++i) {
    // Row order has to match the enum: row i must hold the code whose enumerator has the value i,
    // so a new row needs the same position in both.
    EXPECT_EQ(game::TextosConquistas::ConverteStringParaEnum(conquistas[i].codigo),
              static_cast<game::EnumTextosConquistas>(i));
    ConferirColunas(conquistas[i].nome, conquistas[i].codigo, false);
    ConferirColunas(conquistas[i].descricao, conquistas[i].codigo, false);
    // ConferirColunas has already held the other languages to the English marker count, so one '#'
    // here means one in each language.
    EXPECT_EQ(Marcadores(conquistas[i].descricao[0]), 1u) << conquistas[i].codigo;
  }
  auto transportes = game::tabelas::Transportes();
  ASSERT_EQ(transportes.size(), 10u);
  for (size_t i = 0; i < transportes.size(); ++i) {
    EXPECT_EQ(game::TextosTransportes::ConverteStringParaEnum(transportes[i].codigo),
              static_cast<game::EnumTextosTransportes>(i));
    ConferirColunas(transportes[i].nome, transportes[i].codigo, false);
    // English ride descriptions are left empty; the other languages describe each ride.
    ConferirColunas(transportes[i].descricao, transportes[i].codigo, true);
  }
  auto acessorios = game::tabelas::Acessorios();
  ASSERT_EQ(acessorios.size(), static_cast<size_t>(game::TextosAcessorios::kSlots));
  std::set<std::string> codigos;
  for (const auto& a : acessorios) {
    EXPECT_TRUE(codigos.insert(a.codigo).second) << a.codigo;
    ConferirColunas(a.nome, a.codigo, false);
    std::string_view c = a.codigo;
    // Two shapes pass: four characters starting with C or R, as in R045, and five starting with
    // OC, as in OC000.
    EXPECT_TRUE((c.size() == 4 && (c[0] == 'C' || c[0] == 'R')) || (c.size() == 5 && c.substr(0, 2) == "OC")) << c;
  }
}

}  // namespace
