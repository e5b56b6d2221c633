// Whole runs of the game scene, headless: the bot plays from the village through the desert
// into the cave; a run without input dies at its first obstacle, times out on the revive
// prompt and is written into the profile. The last test drives the real executable.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/GameBoot.h"
#include "game/HeadlessSession.h"
#include "game/player/PlayerHUD.h"
#include "game/player/PlayerStatus.h"
#include "game/progression/PlayerInfo.h"
#include "game/run/GameManager.h"
#include "game/run/Obstaculo.h"

namespace {

namespace fs = std::filesystem;
constexpr double kDt = 1.0 / 30.0;

fs::path PastaTemporaria(const char* nome) {
  fs::path p = fs::temp_directory_path() / (std::string("zan_e2e_") + nome + "_" + std::to_string(::getpid()));
  fs::remove_all(p);
  fs::create_directories(p);
  return p;
}

// One game process in miniature: prefs, options, the game's registrations, a headless
// backend and the scene "Jogo".
class Partida : public ::testing::Test {
 protected:
  void Abrir(const char* nome, bool autoplay, uint64_t semente) {
    pasta_ = PastaTemporaria(nome);
    eng::Log::Clear();
    eng::Log::SetEcho(false);
    game::GameOptions o;
    o.autoplay = autoplay;
    o.startRun = true;
    ASSERT_TRUE(sessao_.Open(pasta_, semente, o));
  }
  void Carregar() { ASSERT_TRUE(sessao_.LoadScene("Jogo")); }
  void TearDown() override {
    sessao_.Close();
    game::GameManager::SetTentarDeNovo(false);
    fs::remove_all(pasta_);
  }
  void Quadro() { sessao_.Step(kDt); }

  fs::path pasta_;
  game::HeadlessSession sessao_;
};

// The stage a placed block belongs to, by its template's name.
std::string Etapa(const std::string& nome) {
  for (const char* n : {"Deserto_conexao", "Caverna_conexao", "Vilarejo", "Deserto", "Caverna"})
    if (nome.find(n) != std::string::npos) return n;
  return "?";
}

TEST_F(Partida, BotRunsFromTheVillageThroughTheDesertIntoTheCave) {
  Abrir("bot", true, 3);
  Carregar();
  std::vector<std::string> etapas;  // stages in the order blocks were placed, repeats folded
  int ultimoBlocos = 0;
  double correndo = 0.0;  // seconds of unsuspended running since the speed timer began
  int poolMaximo = 0, emUsoMaximo = 0;
  std::vector<double> aumentos;  // running time at each speed raise
  float velocidade = 10.0f;
  size_t objetosEm2500 = 0, rotinasEm2500 = 0;
  float distancia = 0.0f;
  int velocidadesErradas = 0;

  bool naCaverna = false;
  for (int i = 0; i < int(700 / kDt) && !(distancia > 7600.0f && naCaverna); ++i) {
    Quadro();
    game::GameManager* gm = game::GameManager::GetGameManager();
    game::PlayerStatus* ps = game::PlayerStatus::GetInstance();
    ASSERT_NE(gm, nullptr);
    ASSERT_NE(ps, nullptr);
    ASSERT_FALSE(ps->Morrendo()) << "the bot ran into an obstacle at x " << ps->GetDistanciaPercorrida();
    ASSERT_FALSE(ps->EstaMorto());
    distancia = ps->GetDistanciaPercorrida();

    if (gm->blocosColocados != ultimoBlocos && !gm->blocosInstanciados.empty()) {
      ultimoBlocos = gm->blocosColocados;
      const std::string e = Etapa(gm->blocosInstanciados.back()->name());
      if (etapas.empty() || etapas.back() != e) etapas.push_back(e);
    }
    naCaverna = !etapas.empty() && etapas.back() == "Caverna";
    if (gm->finalizouInicioPartida && !gm->suspenderAceleracao) correndo += eng::Time::deltaTime;
    if (gm->velocidadeJogador != velocidade) {
      if (std::fabs(gm->velocidadeJogador - velocidade - 0.5f) > 1e-4f) ++velocidadesErradas;
      velocidade = gm->velocidadeJogador;
      aumentos.push_back(correndo);
    }
    // Obstacles standing on the track (fresh pool instances wait below it for their first frame).
    int emPe = 0;
    for (const auto& o : gm->obstaculosBaixos)
      if (o && o->gameObject()->activeSelf() && o->transform()->position().y > -50.0f) ++emPe;
    poolMaximo = std::max(poolMaximo, int(gm->obstaculosBaixos.size()));
    emUsoMaximo = std::max(emUsoMaximo, emPe);
    if (objetosEm2500 == 0 && distancia > 2500.0f) {
      objetosEm2500 = eng::ObjectRegistry::LiveCount();
      rotinasEm2500 = eng::Routines::LiveCount();
    }
  }

  game::PlayerStatus* ps = game::PlayerStatus::GetInstance();
  EXPECT_GT(distancia, 7600.0f);
  const std::vector<std::string> ordem = {"Vilarejo", "Deserto_conexao", "Deserto", "Caverna_conexao", "Caverna"};
  EXPECT_EQ(etapas, ordem);
  // Each raise adds 0.5 after 35 s of unsuspended running (give or take a frame).
  EXPECT_EQ(velocidadesErradas, 0);
  ASSERT_GE(aumentos.size(), 15u);
  for (size_t k = 0; k < aumentos.size(); ++k) {
    const double intervalo = aumentos[k] - (k ? aumentos[k - 1] : 0.0);
    EXPECT_NEAR(intervalo, 35.0, 2.5 * kDt) << "raise " << k;
  }
  EXPECT_GT(ps->moedasColetadas, 150);
  EXPECT_FALSE(eng::Log::Contains("every pool obstacle is in use"));
  EXPECT_LT(emUsoMaximo, poolMaximo);
  // Blocks, obstacles and coins are recycled: nothing piles up between 2,500 and 7,600.
  const size_t objetos = eng::ObjectRegistry::LiveCount();
  EXPECT_LT(double(objetos), double(objetosEm2500) * 1.1 + 50) << objetosEm2500 << " -> " << objetos;
  EXPECT_LE(eng::Routines::LiveCount(), rotinasEm2500 + 20);
  EXPECT_EQ(eng::Log::ErrorCount(), 0u);
}

TEST_F(Partida, WithoutInputTheFirstObstacleEndsTheRunAfterThePromptTimesOut) {
  Abrir("sem_entrada", false, 5);
  // One emerald, fewer than nothing to pay with is not enough: the prompt must show.
  game::PlayerInfo::GetPlayerInfo().esmeraldas = 1;
  Carregar();
  double prompt = 0.0, morrendo = 0.0;
  bool terminou = false;
  for (int i = 0; i < int(120 / kDt) && !terminou; ++i) {
    Quadro();
    game::PlayerStatus* ps = game::PlayerStatus::GetInstance();
    ASSERT_NE(ps, nullptr);
    if (ps->Morrendo()) morrendo += eng::Time::deltaTime;
    if (game::PlayerHUD* hud = ps->playerHUD.get(); hud && hud->MostrandoPrompt()) prompt += eng::Time::deltaTime;
    terminou = ps->EstaMorto();
  }
  ASSERT_TRUE(terminou);
  game::PlayerStatus* ps = game::PlayerStatus::GetInstance();
  const float distancia = ps->GetDistanciaPercorrida();
  // He ran into the first obstacle in the middle lane: somewhere on the second block.
  EXPECT_GT(distancia, 15.0f);
  EXPECT_LT(distancia, 500.0f);
  EXPECT_NEAR(prompt, 4.0, 0.15);
  EXPECT_GE(morrendo, prompt);
  EXPECT_EQ(game::GameManager::GetGameManager()->Estado(), "ended");

  auto j = nlohmann::json::parse(eng::PlayerPrefs::GetString("pij"), nullptr, false);
  ASSERT_TRUE(j.is_object());
  ASSERT_TRUE(j.contains("pi"));
  EXPECT_EQ(j["pi"]["dt"].get<int>(), int(distancia));
  EXPECT_EQ(j["pi"]["mt"].get<int>(), ps->moedasColetadas);
}

// Unattended play goes on run after run: once a run is over the bot starts the next one.
TEST_F(Partida, TheBotPlaysAgainAfterARunEnds) {
  Abrir("de_novo", true, 3);
  Carregar();
  const int64_t iniciadas = game::GameManager::partidasIniciadas;
  bool terminou = false, denovo = false;
  for (int i = 0; i < int(120 / kDt) && !denovo; ++i) {
    Quadro();
    game::PlayerStatus* ps = game::PlayerStatus::GetInstance();
    game::GameManager* gm = game::GameManager::GetGameManager();
    if (!ps || !gm) continue;
    // End the first run a little way in, as an obstacle would.
    if (!terminou && gm->Estado() == "running" && ps->GetDistanciaPercorrida() > 60.0f && !ps->EstaMorto())
      ps->Morreu();
    if (gm->Estado() == "ended") terminou = true;
    denovo = terminou && gm->Estado() == "running" && ps->GetDistanciaPercorrida() > 30.0f;
  }
  EXPECT_TRUE(terminou);
  EXPECT_TRUE(denovo) << "the bot did not start the next run";
  EXPECT_EQ(game::GameManager::partidasIniciadas - iniciadas, 2);
  EXPECT_EQ(eng::Log::ErrorCount(), 0u);
}

// The executable with the command line a player or CI uses, reading its report.
TEST(Executavel, AutoplayedRunReportsItsState) {
  const fs::path pasta = PastaTemporaria("exe");
  const fs::path rel = pasta / "r.json";
  const std::string cmd = std::string(ZAN_EXE) + " --headless --seed 4 --fixed-dt 0.0333333 --seconds 45" +
                          " --start-run --autoplay --data-dir " + pasta.string() + " --report " + rel.string() + " > " +
                          (pasta / "saida.txt").string() + " 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  std::ifstream f(rel);
  auto j = nlohmann::json::parse(f, nullptr, false);
  ASSERT_TRUE(j.is_object());
  const auto& run = j["run"];
  EXPECT_EQ(run["state"], "running");
  EXPECT_GT(run["distance"].get<double>(), 350.0);
  EXPECT_GT(run["coins"].get<int>(), 10);  // some coins in 45 s; the long run checks the bot's haul
  EXPECT_EQ(run["scenery"], 0);
  EXPECT_GE(run["blocks_placed"].get<int>(), 2);
  EXPECT_GT(run["pool_obstacles_in_use"].get<int>(), 0);
  EXPECT_TRUE(j.contains("profile"));
  fs::remove_all(pasta);
}

}  // namespace
