// Achievements: thresholds by kind, recording, rewards, social unlocks and reconciling.
#include <set>

#include "ProgressionFixture.h"
#include "game/localization/TextosConquistas.h"

using game::Conquista;
using game::PlayerInfo;
using game::SistemaConquistas;

namespace {

// Each entry serves a case: C002 spells its flag "TRUE", C004 has a tipo that no threshold rule
// knows, and C005 has an empty gps_id. Tests address the entries by position, so C001 must stay at
// index 0 and C005 at index 4.
constexpr const char* kCatalogo = R"(<Lista>
  <Conquista codigo="C001" tipo="moedas_partida" valor="100" premio="50" escondida="false" gps_id="GP_AA"/>
  <Conquista codigo="C002" tipo="esmeraldas_partida" valor="3" premio="70" escondida="TRUE" gps_id="GP_AB"/>
  <Conquista codigo="C003" tipo="distancia_carreira" valor="1000" premio="5" escondida="false" gps_id="GP_AC"/>
  <Conquista codigo="C004" tipo="voar_alto" valor="0" premio="999" escondida="false" gps_id="GP_AD"/>
  <Conquista codigo="C005" tipo="latifas_partida" valor="2" premio="1" escondida="false" gps_id=""/>
</Lista>)";

class Achievements : public progtest::ProgressionTest {
 protected:
  // The base SetUp calls SistemaConquistas::Descartar, which also drops an injected catalog, so
  // the text is set only after it.
  void SetUp() override {
    ProgressionTest::SetUp();
    SistemaConquistas::SetCatalogoTexto(std::string(kCatalogo));
    objeto_ = eng::GameObject::Create("tela");
    sistema_ = objeto_->AddComponent<SistemaConquistas>();
  }
  // None and an empty list both come out as an empty vector here, so tests that care about the
  // difference check has_value() on the result itself.
  std::vector<std::string> Codigos(const std::optional<std::vector<Conquista>>& r) {
    std::vector<std::string> out;
    if (r)
      for (auto& c : *r) out.push_back(c.codigo);
    return out;
  }
  eng::GameObject* objeto_ = nullptr;
  SistemaConquistas* sistema_ = nullptr;
};

// Each row is tried one below, at and one above its limit. With moedas_partida and 100, only 101
// passes; with esmeraldas_partida and 3, both 3 and 4 pass. The member pointer names the profile
// field that the kind must read.
TEST_F(Achievements, ThresholdsAreStrictOrInclusiveByKind) {
  struct Caso {
    const char* tipo;
    int PlayerInfo::*campo;
    int valor;
    bool inclusivo;
  };
  const Caso casos[] = {
      {"moedas_partida", &PlayerInfo::moedasColetadas, 100, false},
      {"moedas_carreira", &PlayerInfo::moedasTotais, 100, false},
      {"latifas_partida", &PlayerInfo::latifas, 10, true},
      {"distancia_partida", &PlayerInfo::distancia, 500, false},
      {"distancia_carreira", &PlayerInfo::distanciaTotal, 500, false},
      {"pontos_carreira", &PlayerInfo::pontosTotais, 500, false},
      {"esmeraldas_carreira", &PlayerInfo::esmeraldasTotais, 10, false},
      {"esmeraldas_partida", &PlayerInfo::esmeraldasColetadas, 3, true},
      {"distancia_sem_reviver", &PlayerInfo::distanciaSemReviver, 1000, true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.tipo);
    Conquista q;
    q.tipo = c.tipo;
    q.valor = c.valor;
    // A new profile for each row keeps a value set for one kind from reaching the next.
    PlayerInfo p;
    p.*c.campo = c.valor - 1;
    EXPECT_FALSE(SistemaConquistas::Alcancou(q, p));
    p.*c.campo = c.valor;
    EXPECT_EQ(SistemaConquistas::Alcancou(q, p), c.inclusivo);
    p.*c.campo = c.valor + 1;
    EXPECT_TRUE(SistemaConquistas::Alcancou(q, p));
  }
  Conquista desconhecida;
  desconhecida.tipo = "voar_alto";
  PlayerInfo p;
  // A count of 1073741824 shows that an unknown kind is refused however large the profile's
  // numbers are.
  p.moedasColetadas = 1 << 30;
  EXPECT_FALSE(SistemaConquistas::Alcancou(desconhecida, p));
}

TEST_F(Achievements, CatalogIsReadInFileOrder) {
  const auto& lista = sistema_->GetConquistas();
  ASSERT_EQ(lista.size(), 5u);
  EXPECT_EQ(lista[1].codigo, "C002");
  EXPECT_EQ(lista[1].valor, 3);
  EXPECT_EQ(lista[1].premio, 70);
  // The catalog writes this flag in capitals, so the reader must not depend on letter case.
  EXPECT_TRUE(lista[1].escondida);
  EXPECT_EQ(lista[1].GetCodigoSocial(), "GP_AB");
  EXPECT_FALSE(lista[0].escondida);
  EXPECT_EQ(lista[0].nome, "") << "names are looked up by code";
  ASSERT_NE(sistema_->GetTextosConquistas(), nullptr) << "the companion text table is added when enabled";
}

TEST_F(Achievements, ARunRecordsWhatItReachedOnceAndTheRewardsSum) {
  PlayerInfo& p = Perfil();
  p.moedasColetadas = 100;  // not more than 100
  p.esmeraldasColetadas = 3;
  p.distancia = 600;
  // The career distance of 500 is below C003's limit of 1000 by itself; only after CalcularTotais
  // adds the run's 600 does it pass.
  p.distanciaTotal = 500;
  p.CalcularTotais();  // career distance now includes the run: 1100
  auto r = sistema_->ChecarSeConquistou();
  // C002 passes at exactly 3 because its kind is inclusive, while C001 fails at exactly 100
  // because its kind is strict. Their rewards follow from that: 70 + 5 = 75.
  EXPECT_EQ(Codigos(r), (std::vector<std::string>{"C002", "C003"}));
  int premio = 0;
  for (auto& c : *r) premio += c.premio;
  EXPECT_EQ(premio, 75);
  // The profile keeps the codes run together with no separator, in the order they were recorded.
  // C001 therefore lands at the end further down, although it comes first in the catalog.
  EXPECT_EQ(p.conquistas, "C002C003");
  EXPECT_TRUE(sistema_->GetConquistas()[1].conquistada);

  // One more coin crosses C001's limit. C002 and C003 still meet theirs but are left out of the
  // result, so their rewards are not handed out a second time.
  p.moedasColetadas = 101;
  EXPECT_EQ(Codigos(sistema_->ChecarSeConquistou()), (std::vector<std::string>{"C001"}));
  EXPECT_FALSE(sistema_->ChecarSeConquistou().has_value()) << "nothing new: none, not an empty list";
  EXPECT_EQ(p.conquistas, "C002C003C001");
}

TEST_F(Achievements, AlreadyListedEntriesStartReachedAfterARebuild) {
  PlayerInfo& p = Perfil();
  EXPECT_FALSE(SistemaConquistas::VerificaSeConquistada("C001")) << "an empty list holds nothing";
  EXPECT_FALSE(SistemaConquistas::VerificaSeConquistada(""));
  // The code is written into the profile by hand, not earned, so the flag checked below has to
  // come from this list.
  p.conquistas = "C001";
  SistemaConquistas::SincronizarConquistas("");
  EXPECT_TRUE(sistema_->GetConquistas()[0].conquistada);
  // 500 coins are well over C001's limit of 100, so only the recorded code keeps it from being
  // returned again.
  p.moedasColetadas = 500;
  EXPECT_FALSE(sistema_->ChecarSeConquistou().has_value());
}

TEST_F(Achievements, SyncAppendsServiceUnlocksOnceAndIgnoresEntriesWithoutAnId) {
  PlayerInfo& p = Perfil();
  // Ids are looked for inside the text, whatever the brackets and commas around them. GP_AD
  // unlocks C004 even though its kind can never be reached by playing.
  SistemaConquistas::SincronizarConquistas("[GP_AB, GP_AD]");
  EXPECT_EQ(p.conquistas, "C002C004");
  SistemaConquistas::SincronizarConquistas("[GP_AB, GP_AD]");
  EXPECT_EQ(p.conquistas, "C002C004");
  // The fixture emptied the store, so the key could exist only if something had saved since.
  EXPECT_FALSE(eng::PlayerPrefs::HasKey(PlayerInfo::kChave)) << "reconciling does not save";
  EXPECT_TRUE(sistema_->GetConquistas()[3].conquistada);
  EXPECT_FALSE(sistema_->GetConquistas()[4].conquistada) << "an empty id is in every text but names nothing";
}

TEST_F(Achievements, UnlockBySocialIdsMarksRecordsAndSaves) {
  PlayerInfo& p = Perfil();
  sistema_->DesbloquearConquistas("GP_AA;GP_AC");
  EXPECT_EQ(p.conquistas, "C001C003");
  EXPECT_TRUE(sistema_->GetConquistas()[0].conquistada);
  EXPECT_FALSE(sistema_->GetConquistas()[4].conquistada);
  // Having no unsaved changes would also hold if nothing had been written, so the next check looks
  // for the codes in the stored record.
  EXPECT_FALSE(eng::PlayerPrefs::HasUnsavedChanges());
  EXPECT_NE(eng::PlayerPrefs::GetString(PlayerInfo::kChave).find("C001C003"), std::string::npos);
}

TEST_F(Achievements, MissingCatalogReachesNothing) {
  SistemaConquistas::SetCatalogoTexto(std::nullopt);
  // Enough coins to reach C001 had the catalog been there, so the empty result is due to the
  // catalog alone.
  Perfil().moedasColetadas = 100000;
  EXPECT_FALSE(sistema_->ChecarSeConquistou().has_value());
  EXPECT_TRUE(sistema_->GetConquistas().empty());
  EXPECT_TRUE(eng::Log::Contains("lista de conquistas nao disponivel"));
}

TEST_F(Achievements, DisablingRemovesTheCompanionTextTable) {
  objeto_->SetActive(false);
  // The table is looked for after a frame has run, which leaves room for a removal that is put off
  // until the frame ends. Adding it back is expected at once.
  Frame();
  EXPECT_EQ(objeto_->GetComponent<game::TextosConquistas>(), nullptr);
  objeto_->SetActive(true);
  EXPECT_NE(sistema_->GetTextosConquistas(), nullptr);
}

TEST_F(Achievements, GameCatalogGroupsRiseAndSocialIdsNeverContainEachOther) {
  // Drops the five-entry catalog set in SetUp, so that the list is read from the game's own data.
  SistemaConquistas::Descartar();
  const auto& lista = sistema_->GetConquistas();
  ASSERT_EQ(lista.size(), 34u);
  // Each pair holds the number of a group's first entry, and the group runs up to the next pair's
  // number. The last pair only closes the list: 32 to 34 is the final group. latifas_partida has
  // two groups, 7 to 10 and 32 to 34, and the second may start lower again.
  const std::vector<std::pair<int, std::string>> grupos = {{1, "moedas_partida"},
                                                           {4, "moedas_carreira"},
                                                           {7, "latifas_partida"},
                                                           {11, "distancia_partida"},
                                                           {15, "distancia_carreira"},
                                                           {19, "pontos_carreira"},
                                                           {23, "esmeraldas_carreira"},
                                                           {26, "esmeraldas_partida"},
                                                           {29, "distancia_sem_reviver"},
                                                           {32, "latifas_partida"},
                                                           {35, ""}};
  for (size_t g = 0; g + 1 < grupos.size(); ++g) {
    for (int n = grupos[g].first; n < grupos[g + 1].first; ++n) {
      const Conquista& c = lista[n - 1];
      char cod[16];
      std::snprintf(cod, sizeof cod, "C%03d", n);
      EXPECT_EQ(c.codigo, cod);
      EXPECT_EQ(c.tipo, grupos[g].second) << cod;
      EXPECT_GT(c.premio, 0) << cod;
      // The first entry of a group has no predecessor of its own kind, and for n = 1 the index n -
      // 2 would fall before the list.
      if (n > grupos[g].first) {
        EXPECT_GT(c.valor, lista[n - 2].valor) << cod << " rises within its group";
      }
    }
  }
  int escondidas = 0;
  for (const Conquista& a : lista) {
    escondidas += a.escondida;
    for (const Conquista& b : lista)
      if (&a != &b) {
        // Unlocking searches for ids within a text, so an id contained in another would unlock
        // both entries: GP_A would be found wherever GP_AB is listed.
        EXPECT_EQ(a.GetCodigoSocial().find(b.GetCodigoSocial()), std::string::npos) << a.codigo << b.codigo;
      }
  }
  EXPECT_GT(escondidas, 0);
  EXPECT_LT(escondidas, 10);
}

}  // namespace
