// The screens around a run, headless and scripted through the real input path (timed keys,
// clicks on controls by name, the OS's pause): boot through the splash, pause and resume, die,
// the score screen paying rewards once, replay through the loading scene into the next run,
// giving up, and the application pause. The last test drives the real executable.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/backend/FrameLoop.h"
#include "engine/backend/Report.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/ScriptedInput.h"
#include "engine/services/Application.h"
#include "engine/services/PlayerPrefs.h"
#include "game/GameBoot.h"
#include "game/HeadlessSession.h"
#include "game/player/PlayerStatus.h"
#include "game/progression/PlayerInfo.h"
#include "game/run/GameManager.h"
#include "game/run/MenuInGame.h"
#include "game/shared/EstadoDaFrente.h"

namespace {

namespace fs = std::filesystem;
constexpr double kDt = 1.0 / 30.0;

fs::path PastaTemporaria(const char* nome) {
  fs::path p = fs::temp_directory_path() / (std::string("zan_front_") + nome + "_" + std::to_string(::getpid()));
  fs::remove_all(p);
  fs::create_directories(p);
  return p;
}

class Frente : public ::testing::Test {
 protected:
  void SetUp() override {
    pasta_ = PastaTemporaria(::testing::UnitTest::GetInstance()->current_test_info()->name());
    eng::Log::Clear();
    eng::Log::SetEcho(false);
    ASSERT_TRUE(sessao_.Open(pasta_, 5, {}));
  }
  void TearDown() override {
    sessao_.Close();
    game::GameManager::SetTentarDeNovo(false);
    fs::remove_all(pasta_);
  }
  // Queues input `segundos` from now, one "<offset> <action>" per line, as --script reads it.
  void Roteiro(const std::string& linhas) {
    std::string texto, linha;
    size_t i = 0;
    while (i < linhas.size()) {
      size_t fim = linhas.find('\n', i);
      if (fim == std::string::npos) fim = linhas.size();
      linha = linhas.substr(i, fim - i);
      i = fim + 1;
      if (linha.empty()) continue;
      const size_t esp = linha.find(' ');
      char t[32];
      std::snprintf(t, sizeof t, "%.4f", eng::Time::unscaledTime + std::stod(linha.substr(0, esp)));
      texto += t + linha.substr(esp) + "\n";
    }
    std::string erro;
    ASSERT_TRUE(script_.Parse(texto, erro)) << erro;
  }
  void Quadro() { eng::FrameLoop::Step(*sessao_.backend(), kDt, &script_); }
  // Frames until `cond` holds; false after `limite` seconds of the unscaled clock.
  bool Ate(const std::function<bool()>& cond, double limite) {
    const double fim = eng::Time::unscaledTime + limite;
    while (eng::Time::unscaledTime < fim) {
      Quadro();
      if (cond()) return true;
    }
    return false;
  }
  void Por(double segundos) {
    Ate([] { return false; }, segundos);
  }
  static nlohmann::ordered_json Relatorio() { return eng::Report::Build(0, 0.0); }
  static std::string Cena() { return eng::Engine::Get().activeSceneName(); }
  static const std::string& Tela() { return game::EstadoDaFrente::Get().screen; }
  static nlohmann::json Perfil() {
    return nlohmann::json::parse(eng::PlayerPrefs::GetString("pij"), nullptr, false)["pi"];
  }
  static bool Correndo() {
    game::GameManager* gm = game::GameManager::GetGameManager();
    return gm && gm->Estado() == "running" && game::MenuInGame::menuInGame &&
           game::MenuInGame::menuInGame->isActiveAndEnabled();
  }
  static float Distancia() {
    game::PlayerStatus* ps = game::PlayerStatus::GetInstance();
    return ps ? ps->GetDistanciaPercorrida() : -1.0f;
  }
  // Boots as the executable does and starts a run with Space on the idle screen.
  void BootEIniciar() {
    ASSERT_TRUE(sessao_.LoadScene(game::FirstScene()));
    EXPECT_EQ(Cena(), "Splash");
    Quadro();
    EXPECT_EQ(Tela(), "splash");
    ASSERT_TRUE(Ate([] { return Cena() == "Jogo"; }, 2.0));
    Roteiro("0.5 key Space");
    ASSERT_TRUE(Ate(Correndo, 12.0));
  }

  fs::path pasta_;
  game::HeadlessSession sessao_;
  eng::ScriptedInput script_;
};

TEST_F(Frente, RunPausedResumedEndedScoredAndReplayedThroughTheLoadingScene) {
  // Close to two career goals (C015 distance, C019 score: 200 coins each); no emeralds, so
  // a death ends the run without the revive prompt's wait.
  game::PlayerInfo& pi = game::PlayerInfo::GetPlayerInfo();
  pi.distanciaTotal = 9999;
  pi.pontosTotais = 9999;
  pi.esmeraldas = 0;
  pi.moedas = 40;
  BootEIniciar();

  // Escape pauses: time almost stops, the distance holds, the panel shows.
  Roteiro("0.1 key Escape");
  ASSERT_TRUE(Ate([] { return game::MenuInGame::Pausado(); }, 1.0));
  auto run = Relatorio()["run"];
  EXPECT_TRUE(run["paused"].get<bool>());
  EXPECT_FLOAT_EQ(run["time_scale"].get<float>(), 1e-7f);
  EXPECT_EQ(Tela(), "pause");
  const float parado = Distancia();
  Por(1.0);
  EXPECT_NEAR(Distancia(), parado, 1e-3f);
  Roteiro("0.1 key Escape");
  ASSERT_TRUE(Ate([] { return !game::MenuInGame::pausado; }, 1.0));
  EXPECT_EQ(eng::Time::timeScale, 1.0f);
  Por(0.5);
  EXPECT_GT(Distancia(), parado + 2.0f);

  // The pause button on the HUD, then the panel's resume button.
  Roteiro("0.1 click btPausa");
  ASSERT_TRUE(Ate([] { return game::MenuInGame::Pausado(); }, 1.0));
  Roteiro("0.2 click btRetomar");
  ASSERT_TRUE(Ate([] { return !game::MenuInGame::pausado; }, 1.0));

  // No input: he runs into an obstacle; the score screen shows a second after the fans.
  ASSERT_TRUE(Ate([] { return Tela() == "score"; }, 90.0));
  game::PlayerStatus* ps = game::PlayerStatus::GetInstance();
  ASSERT_NE(ps, nullptr);
  const int coletadas = ps->moedasColetadas;
  auto p = Perfil();
  EXPECT_EQ(p["m"].get<int>(), 40 + coletadas + 400);
  EXPECT_NE(p["ca"].get<std::string>().find("C015"), std::string::npos);
  EXPECT_NE(p["ca"].get<std::string>().find("C019"), std::string::npos);
  EXPECT_EQ(game::EstadoDaFrente::Get().page, 0);

  // Rewards reached: ">>" is the only way on, then the list, then replay.
  Roteiro("0.2 click btJogarDeNovo\n0.5 click btProximo");
  ASSERT_TRUE(Ate([] { return game::EstadoDaFrente::Get().page == 1; }, 2.0));
  EXPECT_EQ(Cena(), "Jogo");  // the replay button was not offered before the list was seen
  Roteiro("0.5 click btJogarDeNovo");
  ASSERT_TRUE(Ate([] { return Cena() == "Anuncios"; }, 2.0));
  EXPECT_TRUE(game::GameManager::TentouDeNovo());
  Quadro();
  EXPECT_EQ(Tela(), "loading");
  EXPECT_EQ(Perfil()["m"].get<int>(), 40 + coletadas + 400);  // paid once

  ASSERT_TRUE(Ate([] { return Cena() == "jogo"; }, 3.0));
  // The retry flag starts the next run with no input at all.
  ASSERT_TRUE(Ate(Correndo, 12.0));
  EXPECT_EQ(Perfil()["m"].get<int>(), 40 + coletadas + 400);

  const auto cenas = Relatorio()["scenes"];
  ASSERT_EQ(cenas.size(), 4u);
  const char* nomes[] = {"Splash", "Jogo", "Anuncios", "jogo"};
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(cenas[i]["name"], nomes[i]);
  // The loading screen lasts one and a half seconds.
  EXPECT_NEAR(cenas[3]["t"].get<double>() - cenas[2]["t"].get<double>(), 1.5, 0.1);
}

TEST_F(Frente, GivingUpFromThePauseMenuLeavesTheTotalsUntouched) {
  game::PlayerInfo::GetPlayerInfo().Salvar(true, false);
  BootEIniciar();
  const auto antes = Perfil();
  Por(2.0);
  ASSERT_GT(Distancia(), 10.0f);
  Roteiro("0.1 key Escape\n0.4 click btDesistir\n0.8 click btDesistirNao");
  ASSERT_TRUE(Ate([] { return game::MenuInGame::Pausado(); }, 1.0));
  Por(1.0);
  ASSERT_NE(game::MenuInGame::menuInGame, nullptr);
  EXPECT_FALSE(game::MenuInGame::menuInGame->desistindo);  // "No" went back to the panel
  EXPECT_TRUE(game::MenuInGame::Pausado());
  Roteiro("0.1 click btDesistir\n0.4 click btDesistirSim");
  ASSERT_TRUE(Ate(
      [] {
        return Cena() == "Jogo" && game::GameManager::GetGameManager() &&
               game::GameManager::GetGameManager()->Estado() == "idle";
      },
      2.0));
  EXPECT_FALSE(game::MenuInGame::pausado);
  EXPECT_EQ(eng::Time::timeScale, 1.0f);
  EXPECT_FALSE(game::GameManager::TentouDeNovo());
  const auto depois = Perfil();
  for (const char* k : {"m", "mt", "dt", "pt", "md", "ca"}) EXPECT_EQ(depois[k], antes[k]) << k;
  Por(3.0);
  EXPECT_EQ(game::GameManager::GetGameManager()->Estado(), "idle");  // no run starts by itself
}

// --start-run starts the first run by itself, and only that one: after giving up the menu waits.
TEST_F(Frente, StartRunStartsOnlyTheFirstRun) {
  sessao_.Close();
  game::GameOptions o;
  o.startRun = true;
  ASSERT_TRUE(sessao_.Open(pasta_, 5, o));
  ASSERT_TRUE(sessao_.LoadScene(game::FirstScene()));
  ASSERT_TRUE(Ate(Correndo, 12.0)) << "the first run starts with no input";
  Por(1.0);
  Roteiro("0.1 key Escape\n0.4 click btDesistir\n0.8 click btDesistirSim");
  ASSERT_TRUE(Ate(
      [] {
        return Cena() == "Jogo" && game::GameManager::GetGameManager() &&
               game::GameManager::GetGameManager()->Estado() == "idle";
      },
      3.0));
  Por(4.0);
  EXPECT_EQ(game::GameManager::GetGameManager()->Estado(), "idle");
  EXPECT_FALSE(game::GameManager::TentouDeNovo());
}

TEST_F(Frente, TheOperatingSystemsPauseFreezesTheRunAndItsReturnDoesNotResume) {
  BootEIniciar();
  Roteiro("0.1 app-pause\n1.0 app-resume");
  ASSERT_TRUE(Ate([] { return game::MenuInGame::Pausado(); }, 1.0));
  EXPECT_EQ(eng::Time::timeScale, game::MenuInGame::kEscalaPausado);
  Por(1.5);
  EXPECT_FALSE(eng::Application::isPaused());
  EXPECT_TRUE(game::MenuInGame::Pausado());
  EXPECT_EQ(Tela(), "pause");
}

// A paused game still ends at --seconds: the limit counts the unscaled clock.
TEST(FrenteExecutavel, APausedRunStopsAtTheTimeLimitAndReportsThePause) {
  const fs::path pasta = PastaTemporaria("exe");
  const fs::path rel = pasta / "r.json", roteiro = pasta / "s.txt";
  std::ofstream(roteiro) << "9.0 app-pause\n";
  const std::string cmd = std::string(ZAN_EXE) + " --headless --seed 2 --fixed-dt 0.0333333 --seconds 14" +
                          " --start-run --script " + roteiro.string() + " --data-dir " + pasta.string() + " --report " +
                          rel.string() + " > " + (pasta / "saida.txt").string() + " 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  std::ifstream f(rel);
  auto j = nlohmann::json::parse(f, nullptr, false);
  ASSERT_TRUE(j.is_object());
  EXPECT_TRUE(j["run"]["paused"].get<bool>());
  EXPECT_FLOAT_EQ(j["run"]["time_scale"].get<float>(), 1e-7f);
  EXPECT_EQ(j["front"]["screen"], "pause");
  EXPECT_EQ(j["scenes"][0]["name"], "Splash");
  EXPECT_LT(j["game_time"].get<double>(), 10.0);
  fs::remove_all(pasta);
}

}  // namespace
