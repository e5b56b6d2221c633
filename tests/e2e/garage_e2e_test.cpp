// The garage and the wardrobe played headless with clicks on their named controls: buying a
// ride with exactly enough coins (and not with one fewer), the next run starting on the chosen
// ride, and parts bought and worn showing in the profile and on the character in the next run.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/backend/Report.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/gui/GuiTesting.h"
#include "engine/input/Input.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/services/PlayerPrefs.h"
#include "game/HeadlessSession.h"
#include "game/frontend/GUIMenuVisual.h"
#include "game/frontend/GUITransportes.h"
#include "game/modeling/ModeloZandorinho.h"
#include "game/player/PlayerStatus.h"
#include "game/player/PlayerVisual.h"
#include "game/progression/PlayerInfo.h"
#include "game/run/GameManager.h"
#include "game/shared/EstadoDaFrente.h"

namespace {

namespace fs = std::filesystem;
constexpr double kDt = 1.0 / 30.0;

class Garagem : public ::testing::Test {
 protected:
  void Abrir(const char* nome, const char* menu, int moedas) {
    if (!pasta_.empty()) fs::remove_all(pasta_);  // a test that opens twice leaves neither folder
    pasta_ = fs::temp_directory_path() / (std::string("zan_garagem_") + nome + "_" + std::to_string(::getpid()));
    fs::remove_all(pasta_);
    fs::create_directories(pasta_);
    eng::Log::Clear();
    eng::Log::SetEcho(false);
    game::GameOptions o;
    o.abrirMenu = menu;
    ASSERT_TRUE(sessao_.Open(pasta_, 7, o));
    game::PlayerInfo::GetPlayerInfo().moedas = moedas;
    ASSERT_TRUE(sessao_.LoadScene("Jogo"));
    Quadros(75);  // the menu opens and the wardrobe's camera arrives
  }
  // A later scene load in the same process: the menus closed, the profile kept.
  void NovaCena(const char* menu) {
    game::GameOptions o;
    o.abrirMenu = menu;
    game::SetOptions(o);
    ASSERT_TRUE(sessao_.LoadScene("Jogo"));
    Quadros(75);
  }
  void TearDown() override {
    sessao_.Close();
    game::GameManager::SetTentarDeNovo(false);
    game::SetOptions({});
    fs::remove_all(pasta_);
  }
  void Quadros(int n) {
    for (int i = 0; i < n; ++i) sessao_.Step(kDt);
  }
  // Presses and releases the control with this name or text, as a finger would.
  bool Clicar(std::string_view controle) {
    auto p = eng::GuiTest::ScreenPointOf(controle);
    if (!p) return false;
    eng::Input::PushEvent({eng::InputEvent::PointerDown, 0, *p, eng::KeyCode::None});
    eng::Input::PushEvent({eng::InputEvent::PointerUp, 0, *p, eng::KeyCode::None});
    Quadros(4);
    return true;
  }
  // Steps "btProximoItem" until the shown part has this code.
  bool MostrarParte(const std::string& codigo) {
    for (int i = 0; i < 60; ++i) {
      if (game::EstadoDaFrente::Get().viewed == codigo) return true;
      if (!Clicar("btProximoItem")) return false;
    }
    return false;
  }
  nlohmann::ordered_json Relatorio() { return eng::Report::Build(0, 0.0); }
  // Whether the ride showroom under the world (its floor, stands and rides) is being drawn.
  static bool SalaoAtivo() {
    int achados = 0, ativos = 0;
    for (eng::GameObject* g : eng::Engine::Get().Objects())
      if (g->name() == "SalaoTransportes" || g->name() == "GrupoTransportes") {
        ++achados;
        ativos += g->activeInHierarchy() ? 1 : 0;
      }
    EXPECT_EQ(achados, 2) << "the showroom and its ride group are built with the scene";
    return ativos == 2;
  }

  fs::path pasta_;
  game::HeadlessSession sessao_;
};

TEST_F(Garagem, TheCamelIsBoughtWithExactlyItsPriceAndNotWithOneCoinFewer) {
  struct Caso {
    int moedas;
    const char* acao;
    bool compra;
  };
  for (Caso c : {Caso{750, "buy", true}, Caso{749, "short", false}}) {
    SCOPED_TRACE(c.moedas);
    Abrir(c.compra ? "camelo_750" : "camelo_749", "MenuTransportes", c.moedas);
    const game::EstadoDaFrente& f = game::EstadoDaFrente::Get();
    ASSERT_EQ(f.screen, "rides");
    EXPECT_EQ(f.viewed, "T01");  // the cheapest ride opens first
    EXPECT_EQ(f.action, c.acao);
    game::PlayerInfo& pi = game::PlayerInfo::GetPlayerInfo();
    // With a short wallet the price is a label: clicking it does nothing.
    ASSERT_TRUE(Clicar(c.compra ? "btAcao" : "750"));
    EXPECT_EQ(pi.moedas, c.compra ? 0 : 749);
    EXPECT_EQ(pi.GetTransportesAdquiridos().find("T01") != std::string::npos, c.compra);
    EXPECT_EQ(f.action, c.compra ? "mount" : "short");
    // A second click never takes coins again.
    Clicar(c.compra ? "btAcao" : "750");
    EXPECT_EQ(pi.moedas, c.compra ? 0 : 749);
    sessao_.Close();
  }
}

TEST_F(Garagem, TheChosenRideIsTheOneTheNextRunStartsOn) {
  Abrir("montar", "MenuTransportes", 800);
  EXPECT_TRUE(SalaoAtivo());
  ASSERT_TRUE(Clicar("btAcao"));  // buy
  ASSERT_EQ(game::EstadoDaFrente::Get().action, "mount");
  ASSERT_TRUE(Clicar("btAcao"));  // mount
  EXPECT_EQ(game::EstadoDaFrente::Get().action, "dismount");
  EXPECT_EQ(game::PlayerInfo::GetPlayerInfo().GetTransportePadrao()->codigo, "T01");
  ASSERT_TRUE(Clicar("btVoltar"));
  EXPECT_NE(game::EstadoDaFrente::Get().screen, "rides");
  EXPECT_FALSE(SalaoAtivo()) << "closed, the showroom is not drawn beneath the menu and the run";

  game::GameManager::GetGameManager()->Iniciar();
  Quadros(180);  // the start phases mount the default ride a second after the camera arrives
  game::PlayerStatus* ps = game::PlayerStatus::GetInstance();
  ASSERT_NE(ps, nullptr);
  // Until the ride controllers exist the status names the camel's and stays on foot.
  EXPECT_TRUE(ps->nomeControlador == "CameloController" ||
              eng::Log::Contains("no movement controller named \"CameloController\""))
      << ps->nomeControlador;
}

TEST_F(Garagem, PartsBoughtAndWornAreInTheProfileAndOnTheCharacterInTheNextRun) {
  Abrir("vestir", "MenuVisual", 5000);
  EXPECT_FALSE(SalaoAtivo()) << "the ride showroom is not drawn beneath the wardrobe";
  game::PlayerInfo& pi = game::PlayerInfo::GetPlayerInfo();
  struct Compra {
    const char* aba;
    const char* codigo;
  };
  int gastos = 0;
  for (Compra c : {Compra{nullptr, "c001"}, Compra{"btAbaRoupas", "r003"}, Compra{"btAbaOculos", "oc007"}}) {
    SCOPED_TRACE(c.codigo);
    if (c.aba) {
      ASSERT_TRUE(Clicar(c.aba));
      Quadros(40);  // the camera flies to the kind
    }
    ASSERT_TRUE(MostrarParte(c.codigo));
    ASSERT_EQ(game::EstadoDaFrente::Get().action, "buy");
    const int antes = pi.moedas;
    ASSERT_TRUE(Clicar("btAcao"));
    gastos += antes - pi.moedas;
    EXPECT_GT(antes, pi.moedas);
    EXPECT_EQ(game::EstadoDaFrente::Get().action, "wear");  // buying does not wear
    ASSERT_TRUE(Clicar("btAcao"));
    EXPECT_EQ(game::EstadoDaFrente::Get().action, "wearing");
  }
  EXPECT_EQ(pi.moedas, 5000 - gastos);
  const nlohmann::json pp = nlohmann::json::parse(pi.GerarRegistro())["pp"];
  EXPECT_EQ(pp["cp"], "c001");
  EXPECT_EQ(pp["rp"], "r003");
  EXPECT_EQ(pp["vop"], "oc007");
  for (const char* c : {"c001", "r003", "oc007"})
    EXPECT_NE(pp["va"].get<std::string>().find(c), std::string::npos) << c;

  // Browsing on after wearing, then leaving: the character wears what the profile says.
  ASSERT_TRUE(Clicar("btAbaRoupas"));
  Quadros(40);
  ASSERT_TRUE(Clicar("btProximoItem"));
  ASSERT_TRUE(Clicar("btProximoItem"));
  ASSERT_NE(game::EstadoDaFrente::Get().viewed, "r003");
  const auto camisaDoPerfil = eng::Texture::Load("PartesZandorinho/Texturas/r003");
  ASSERT_NE(game::ModeloZandorinho::Material()->GetTexture("_MainTex"), camisaDoPerfil);
  ASSERT_TRUE(Clicar("btVoltar"));
  Quadros(60);
  EXPECT_NE(game::EstadoDaFrente::Get().screen, "visual");
  EXPECT_EQ(game::ModeloZandorinho::Material()->GetTexture("_MainTex"), camisaDoPerfil);
  const auto depois = Relatorio()["visual"];
  EXPECT_EQ(depois["worn_c"], "c001");
  EXPECT_EQ(depois["worn_oc"], "oc007");
  EXPECT_EQ(depois["glasses_visible"], true);
  NovaCena("");
  game::GameManager::GetGameManager()->Iniciar();
  Quadros(90);
  const auto v = Relatorio()["visual"];
  EXPECT_EQ(v["c"], "c001");
  EXPECT_EQ(v["r"], "r003");
  EXPECT_EQ(v["oc"], "oc007");
  EXPECT_EQ(v["worn_c"], "c001");
  EXPECT_EQ(v["worn_oc"], "oc007");
  EXPECT_EQ(v["glasses_visible"], true);
}

TEST_F(Garagem, AHelmetThatHidesGlassesHidesThemInTheWardrobeAndInTheRun) {
  Abrir("capacete", "MenuVisual", 10000);
  ASSERT_TRUE(MostrarParte("c023"));  // astronaut helmet
  // Its glasses tab is inactive: no button to click.
  EXPECT_FALSE(eng::GuiTest::Find("btAbaOculos") && eng::GuiTest::Find("btAbaOculos")->interactive);
  ASSERT_TRUE(Clicar("btAcao"));
  ASSERT_TRUE(Clicar("btAcao"));
  ASSERT_EQ(game::EstadoDaFrente::Get().action, "wearing");
  ASSERT_TRUE(Clicar("btVoltar"));
  Quadros(60);
  const auto v = Relatorio()["visual"];
  EXPECT_EQ(v["c"], "c023");
  EXPECT_EQ(v["worn_oc"], "oc000");
  EXPECT_EQ(v["glasses_visible"], false);
  NovaCena("");
  game::GameManager::GetGameManager()->Iniciar();
  Quadros(60);
  EXPECT_EQ(Relatorio()["visual"]["glasses_visible"], false);
}

}  // namespace
