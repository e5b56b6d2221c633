// The tables the game names things by agree with what is really there: every controller the
// ride catalog names is registered (a misspelt one would leave the ride on foot), every ride
// row's banner code is a catalog ride driven by that controller, and every line kind the game
// asks for has recordings on the character's voice.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/ComponentFactory.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/HeadlessSession.h"
#include "game/player/FalasZandorinho.h"
#include "game/player/PlayerStatus.h"
#include "game/player/TabelaDeTransportes.h"
#include "game/progression/Transporte.h"

namespace {

namespace fs = std::filesystem;

class Tabelas : public ::testing::Test {
 protected:
  void SetUp() override {
    pasta_ = fs::temp_directory_path() /
             ("zan_tabelas_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
              std::to_string(::getpid()));
    fs::remove_all(pasta_);
    eng::Log::SetEcho(false);
    ASSERT_TRUE(sessao_.Open(pasta_, 1, {}));
  }
  void TearDown() override {
    sessao_.Close();
    fs::remove_all(pasta_);
  }
  fs::path pasta_;
  game::HeadlessSession sessao_;
};

TEST_F(Tabelas, EveryControllerTheRideCatalogNamesIsRegisteredAndEveryRideRowIsInTheCatalog) {
  const auto catalogo = game::Transporte::GetTransportes();
  ASSERT_TRUE(catalogo.has_value());
  ASSERT_GT(catalogo->size(), 5u);
  for (const game::TransportePtr& t : *catalogo) {
    SCOPED_TRACE(t->codigo);
    const std::string& c = t->GetNomeClasseControlador();
    ASSERT_FALSE(c.empty());
    EXPECT_TRUE(eng::ComponentFactory::Has(c)) << "no controller registered as \"" << c << "\"";
    // A ride of the catalog is a row of the ride table (or the character on foot).
    EXPECT_TRUE(c == game::PlayerStatus::kControladorAPe || game::TabelaDeTransportes::Por(c)) << c;
  }
  for (const game::LinhaDeTransporte& l : game::TabelaDeTransportes::Linhas()) {
    SCOPED_TRACE(std::string(l.controlador));
    game::TransportePtr t = game::Transporte::GetTransportePorCodigo(l.codigoDoLetreiro);
    ASSERT_TRUE(t) << "the banner's code " << l.codigoDoLetreiro << " is no catalog ride";
    EXPECT_EQ(t->GetNomeClasseControlador(), l.controlador);
  }
  EXPECT_EQ(game::TabelaDeTransportes::CodigoDoLetreiro("SkateVoadorController"), "T07");
  EXPECT_EQ(game::TabelaDeTransportes::CodigoDoLetreiro(game::PlayerStatus::kControladorAPe), "");
  EXPECT_EQ(game::TabelaDeTransportes::DaCaixa().size(), 5u);
}

TEST_F(Tabelas, EveryLineKindTheGameAsksForHasRecordings) {
  ASSERT_TRUE(sessao_.LoadScene("Jogo"));
  sessao_.Step(1.0 / 30);
  game::FalasZandorinho* falas = game::FalasZandorinho::GetInstance();
  ASSERT_NE(falas, nullptr);
  using T = game::TipoDeFalaZandorinho;
  for (int i = 0; i < game::kTiposDeFala; ++i) {
    const T t = static_cast<T>(i);
    SCOPED_TRACE(game::NomeDoTipoDeFala(t));
    // Nothing asks for these: a rhyme on its own is never said, and the ruins are not built.
    if (t == T::RIMAR || t == T::RIMAR_CHEGANDO_RUINAS) continue;
    const game::FalasZandorinho::Clips* lista = falas->ListaDe(t);
    ASSERT_NE(lista, nullptr);
    EXPECT_FALSE(lista->empty()) << "no recording loads for this kind";
  }
}

}  // namespace
