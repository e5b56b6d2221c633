// Every screen draws only with styles its skin has: each screen is opened headless through
// the real flow (splash, the size adjustment, the menu and its five submenus, a run, its
// pause, the score screen, the loading scene) and the log must hold no "has no style" line.
// A missing style draws as a plain label, so nothing else would show it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/backend/FrameLoop.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/gui/GuiTesting.h"
#include "engine/input/ScriptedInput.h"
#include "game/GameBoot.h"
#include "game/HeadlessSession.h"
#include "game/progression/PlayerInfo.h"
#include "game/run/GameManager.h"
#include "game/shared/EstadoDaFrente.h"

namespace {

namespace fs = std::filesystem;
constexpr double kDt = 1.0 / 30.0;

class Estilos : public ::testing::Test {
 protected:
  void Abrir(game::GameOptions o = {}) {
    pasta_ = fs::temp_directory_path() /
             ("zan_estilos_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
              std::to_string(::getpid()));
    fs::remove_all(pasta_);
    eng::Log::Clear();
    eng::Log::SetEcho(false);
    ASSERT_TRUE(sessao_.Open(pasta_, 5, o));
  }
  void TearDown() override {
    sessao_.Close();
    game::GameManager::SetTentarDeNovo(false);
    fs::remove_all(pasta_);
  }
  void Roteiro(const std::string& acao, double daqui = 0.1) {
    char t[32];
    std::snprintf(t, sizeof t, "%.4f ", eng::Time::unscaledTime + daqui);
    std::string erro;
    ASSERT_TRUE(script_.Parse(t + acao + "\n", erro)) << erro;
  }
  void Quadro() { eng::FrameLoop::Step(*sessao_.backend(), kDt, &script_); }
  bool Ate(const std::function<bool()>& cond, double limite) {
    const double fim = eng::Time::unscaledTime + limite;
    while (eng::Time::unscaledTime < fim) {
      Quadro();
      if (cond()) return true;
    }
    return false;
  }
  void Por(double s) {
    Ate([] { return false; }, s);
  }
  static const std::string& Tela() { return game::EstadoDaFrente::Get().screen; }
  static std::string Cena() { return eng::Engine::Get().activeSceneName(); }
  // Opens a screen, lets it draw for a second, and checks the log since the last check.
  void NaTela(const char* tela, double limite = 5.0) {
    ASSERT_TRUE(Ate([&] { return Tela() == tela; }, limite)) << "never reached " << tela << " (at " << Tela() << ")";
    Por(1.0);
    SemEstiloFaltando(tela);
  }
  static void SemEstiloFaltando(const char* tela) {
    for (const eng::LogEntry& e : eng::Log::Recent())
      EXPECT_EQ(e.text.find("has no style"), std::string::npos) << tela << ": " << e.text;
    eng::Log::Clear();
  }
  // A submenu from the menu's bar, then Back to the menu.
  void Submenu(const char* botao, const char* tela) {
    Roteiro("click btAba");
    Por(1.0);
    Roteiro(std::string("click ") + botao);
    NaTela(tela);
    // Back is held while the wardrobe's camera is still flying in: ask again until it closes.
    for (int i = 0; i < 4 && Tela() != "menu"; ++i) {
      Roteiro("key Escape");
      Ate([] { return Tela() == "menu"; }, 1.5);
    }
    ASSERT_EQ(Tela(), "menu") << "Back from " << tela;
  }

  fs::path pasta_;
  game::HeadlessSession sessao_;
  eng::ScriptedInput script_;
};

TEST_F(Estilos, EveryScreenFromTheSplashToTheLoadingSceneFindsItsStyles) {
  Abrir();
  game::PlayerInfo::GetPlayerInfo().esmeraldas = 0;  // a death ends the run without the revive wait
  ASSERT_TRUE(sessao_.LoadScene(game::FirstScene()));
  NaTela("splash", 1.0);
  NaTela("menu");
  Submenu("btOptions", "options");
  Submenu("btStats", "stats");
  Submenu("btConquistas", "achievements");
  Submenu("btTransportes", "rides");
  Submenu("btVisual", "visual");
  // The bar is still up: Space first puts it away, as a touch on the character does.
  Roteiro("key Space", 0.5);
  Por(1.5);
  Roteiro("key Space", 0.2);
  ASSERT_TRUE(Ate([] { return game::GameManager::GetGameManager()->Estado() == "running"; }, 12.0));
  Por(1.0);
  SemEstiloFaltando("run");
  Roteiro("key Escape");
  NaTela("pause", 2.0);
  Roteiro("key Escape");
  // No input: he runs into an obstacle and the score screen follows.
  NaTela("score", 90.0);
  Roteiro("click btJogarDeNovo", 0.2);
  Roteiro("click btProximo", 0.5);
  Por(1.5);
  Roteiro("click btJogarDeNovo", 0.2);
  NaTela("loading", 5.0);
}

TEST_F(Estilos, TheScreenSizeAdjustmentFindsItsStyles) {
  game::GameOptions o;
  o.adjustScreen = true;
  Abrir(o);
  ASSERT_TRUE(sessao_.LoadScene(game::FirstScene()));
  Por(1.5);
  SemEstiloFaltando("adjustment");
  // Its own controls were on screen, so the adjustment really drew.
  EXPECT_NE(eng::GuiTest::Find("btAjusteOk"), nullptr);
}

}  // namespace
