// Whole runs of the game scene, headless: the bot plays from the village through the desert
// into the cave; a run without input dies at its first obstacle, times out on the revive
// prompt and is written into the profile. The last test drives the real executable.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/RenderSettings.h"
#include "engine/services/Application.h"
#include "engine/services/PlayerPrefs.h"
#include "game/GameBoot.h"
#include "game/HeadlessSession.h"
#include "game/content/MoedasDeBoasVindas.h"
#include "game/modeling/Paleta.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerHUD.h"
#include "game/player/PlayerStatus.h"
#include "game/progression/PlayerInfo.h"
#include "game/progression/Transporte.h"
#include "game/run/Cenario.h"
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
  void Abrir(const char* nome, bool autoplay, uint64_t semente,
             game::TipoCenario inicio = game::TipoCenario::VILAREJO) {
    pasta_ = PastaTemporaria(nome);
    eng::Log::Clear();
    eng::Log::SetEcho(false);
    game::GameOptions o;
    o.autoplay = autoplay;
    o.startRun = true;
    o.cenarioInicial = inicio;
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

    if (gm->pista.blocosColocados != ultimoBlocos && !gm->pista.blocosInstanciados.empty()) {
      ultimoBlocos = gm->pista.blocosColocados;
      const std::string e = Etapa(gm->pista.blocosInstanciados.back()->name());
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
    for (const auto& o : gm->pista.obstaculosBaixos)
      if (o && o->gameObject()->activeSelf() && o->transform()->position().y > -50.0f) ++emPe;
    poolMaximo = std::max(poolMaximo, int(gm->pista.obstaculosBaixos.size()));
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

// With no input at all, something happens within three seconds of control: a coin is taken
// or an obstacle is hit, whatever lanes the track drew for its first trail and obstacles (the
// first block is empty; a row of coins waits in his lane where he takes control). Before
// control both times are null. Every seed of a wide range, in each stage a run can begin in,
// in slices that run side by side.
nlohmann::json CorridaParada(int semente, double segundos, const std::string& extra) {
  const fs::path pasta =
      PastaTemporaria(("primeiros_" + std::to_string(semente) + "_" + std::to_string(extra.size())).c_str());
  const fs::path rel = pasta / "r.json";
  const std::string cmd = std::string(ZAN_EXE) + " --headless --fixed-dt 0.0166667 --start-run --seconds " +
                          std::to_string(segundos) + " --seed " + std::to_string(semente) + " " + extra +
                          " --data-dir " + pasta.string() + " --report " + rel.string() + " > " +
                          (pasta / "saida.txt").string() + " 2>&1";
  const int rc = std::system(cmd.c_str());
  std::ifstream f(rel);
  auto j = nlohmann::json::parse(f, nullptr, false);
  fs::remove_all(pasta);
  return rc == 0 && j.is_object() ? j["run"] : nlohmann::json();
}

TEST(Executavel, BeforeControlNeitherFirstTimeIsSet) {
  const auto cedo = CorridaParada(1, 3.0, "");
  ASSERT_TRUE(cedo.is_object());
  EXPECT_TRUE(cedo["first_pickup_t"].is_null());
  EXPECT_TRUE(cedo["first_hit_t"].is_null());
}

struct FatiaDeSementes {
  const char* extra;
  int primeira, ultima;
};

void PrintTo(const FatiaDeSementes& f, std::ostream* o) {
  *o << "seeds " << f.primeira << ".." << f.ultima << (*f.extra ? " " : "") << f.extra;
}

class PrimeirosSegundos : public ::testing::TestWithParam<FatiaDeSementes> {};

TEST_P(PrimeirosSegundos, AnIdleRunnerMeetsACoinOrAnObstacleWithinThreeSecondsOfControl) {
  const FatiaDeSementes& c = GetParam();
  const int n = c.ultima - c.primeira + 1;
  std::vector<nlohmann::json> runs(static_cast<size_t>(n));
  // Four game processes at a time: each is a few hundred milliseconds. He takes control about
  // 4 s in, so 7.5 s of game time holds the three seconds after it with room to spare.
  for (int lote = 0; lote < n; lote += 4) {
    std::vector<std::future<nlohmann::json>> emAndamento;
    for (int i = lote; i < lote + 4 && i < n; ++i)
      emAndamento.push_back(std::async(std::launch::async, CorridaParada, c.primeira + i, 7.5, std::string(c.extra)));
    for (size_t i = 0; i < emAndamento.size(); ++i) runs[static_cast<size_t>(lote) + i] = emAndamento[i].get();
  }
  for (int i = 0; i < n; ++i) {
    SCOPED_TRACE(std::string(c.extra) + " seed " + std::to_string(c.primeira + i));
    const auto& run = runs[static_cast<size_t>(i)];
    ASSERT_TRUE(run.is_object());
    double primeiro = 1e9;
    for (const char* campo : {"first_pickup_t", "first_hit_t"})
      if (!run[campo].is_null()) {
        EXPECT_GE(run[campo].get<double>(), 0.0) << campo;
        primeiro = std::min(primeiro, run[campo].get<double>());
      }
    EXPECT_LE(primeiro, 3.0);
  }
}

INSTANTIATE_TEST_SUITE_P(Sementes, PrimeirosSegundos,
                         ::testing::Values(FatiaDeSementes{"", 1, 50}, FatiaDeSementes{"", 51, 100},
                                           FatiaDeSementes{"", 101, 150}, FatiaDeSementes{"", 151, 200},
                                           FatiaDeSementes{"--start-scenery desert", 1, 40},
                                           FatiaDeSementes{"--start-scenery cave", 1, 40}),
                         [](const ::testing::TestParamInfo<FatiaDeSementes>& i) {
                           const std::string extra = i.param.extra;
                           const std::string estagio = extra.empty() ? "village" : extra.substr(extra.rfind(' ') + 1);
                           return estagio + "_" + std::to_string(i.param.primeira) + "_" +
                                  std::to_string(i.param.ultima);
                         });

// The row of coins in his lane gives way to what the track laid there: where the first trail
// runs in his lane none of it shows (no doubled coins), and none stands on or against an obstacle.
TEST_F(Partida, TheWelcomeRowGivesWayToTheTracksOwnCoinsAndObstacles) {
  int cedidas = 0, mostradas = 0;
  for (uint64_t semente = 1; semente <= 24; ++semente) {
    SCOPED_TRACE(semente);
    Abrir("boas_vindas", false, semente);
    Carregar();
    for (int i = 0; i < int(1.5 / kDt); ++i) Quadro();
    eng::GameObject* linha = eng::GameObject::Find("MoedasDeBoasVindas");
    ASSERT_NE(linha, nullptr);
    const auto* bv = linha->GetComponent<game::MoedasDeBoasVindas>();
    ASSERT_NE(bv, nullptr);
    ASSERT_EQ(bv->Moedas().size(), 5u);
    const auto& anel = game::GameManager::GetGameManager()->coletaveis.moedas;
    for (const auto& m : bv->Moedas()) {
      ASSERT_TRUE(m);
      if (!m->activeSelf()) {
        ++cedidas;
        continue;
      }
      ++mostradas;
      const eng::Vector3 p = m->transform()->position();
      EXPECT_FLOAT_EQ(p.z, 0.0f);
      EXPECT_FLOAT_EQ(p.y, 1.0f);
      for (const auto& c : anel)
        if (c && c->activeSelf()) {
          const eng::Vector3 q = c->transform()->position();
          EXPECT_FALSE(std::fabs(q.z) < 0.1f && std::fabs(q.x - p.x) < 2.5f) << "doubled at x " << p.x;
        }
      for (game::Obstaculo* o : eng::GameObject::FindObjectsOfType<game::Obstaculo>()) {
        const eng::Vector3 q = o->transform()->position();
        // The lanes it covers: its own, the next one toward +z too, or all three.
        const bool naFaixa = o->tipo == game::TipoObstaculo::TRES_SLOTS ||
                             (o->tipo == game::TipoObstaculo::DOIS_SLOTS ? q.z < 0.1f : std::fabs(q.z) < 0.1f);
        EXPECT_FALSE(naFaixa && std::fabs(q.x - p.x) < 2.5f) << "against an obstacle at x " << q.x;
      }
    }
    sessao_.Close();
  }
  // Both happen over these seeds: the first trail in his lane, and in another.
  EXPECT_GT(cedidas, 0);
  EXPECT_GT(mostradas, 0);
}

// At a side lane the run camera keeps a wide ride whole (the dragon's wings) by moving just
// enough sideways; on foot it stays centred on the track.
TEST_F(Partida, AtASideLaneTheRunCameraKeepsAWideRideWholeAndOnFootStaysCentred) {
  for (const char* transporte : {"T10", ""}) {
    SCOPED_TRACE(*transporte ? transporte : "on foot");
    Abrir("camera_lado", false, 4);
    game::PlayerInfo::GetPlayerInfo().SetTransportePadrao(
        *transporte ? game::Transporte::GetTransportePorCodigo(transporte) : nullptr);
    Carregar();
    for (int i = 0; i < int(6.0 / kDt); ++i) Quadro();
    game::GameManager* gm = game::GameManager::GetGameManager();
    ASSERT_NE(gm, nullptr);
    eng::Transform* corpo = gm->Corpo();
    ASSERT_NE(corpo, nullptr);
    const eng::Vector3 p = corpo->position();
    corpo->SetPosition({p.x, p.y, 1.5f});  // the left lane
    for (int i = 0; i < int(1.5 / kDt); ++i) Quadro();
    const eng::Camera* cam = gm->cameraPartida.get();
    ASSERT_NE(cam, nullptr);
    game::PlayerController* pc = game::PlayerStatus::GetInstance()->GetPlayerController();
    ASSERT_NE(pc, nullptr);
    if (!*transporte) {
      EXPECT_FLOAT_EQ(cam->transform()->position().z, 0.0f);
    } else {
      ASSERT_TRUE(pc->meshTransporte);
      EXPECT_GT(cam->transform()->position().z, 0.2f);
      std::vector<eng::MeshFilter*> malhas;
      pc->meshTransporte->GetComponentsInChildren<eng::MeshFilter>(malhas);
      ASSERT_FALSE(malhas.empty());
      for (const eng::MeshFilter* f : malhas) {
        const eng::Bounds& b = f->mesh()->bounds();
        for (int i = 0; i < 8; ++i) {
          const eng::Vector3 canto =
              b.center + eng::Vector3{i & 1 ? b.extents.x : -b.extents.x, i & 2 ? b.extents.y : -b.extents.y,
                                      i & 4 ? b.extents.z : -b.extents.z};
          const eng::Vector3 s = cam->WorldToScreenPoint(f->transform()->localToWorldMatrix().MultiplyPoint(canto));
          EXPECT_GE(s.x, 0.0f) << f->gameObject()->name();
          EXPECT_LE(s.x, float(eng::Screen::width)) << f->gameObject()->name();
        }
      }
    }
    game::PlayerInfo::GetPlayerInfo().SetTransportePadrao(nullptr);
    sessao_.Close();
  }
}

// From the menu to the run the camera swings round behind him: on every frame of the hand-over
// he stays in front of it and on the screen, and it keeps its distance from him.
TEST_F(Partida, TheCameraKeepsTheRunnerInSightAsItSwingsBehindHim) {
  Abrir("troca_de_camera", false, 4);
  Carregar();
  game::GameManager* gm = game::GameManager::GetGameManager();
  ASSERT_NE(gm, nullptr);
  int quadrosDaTroca = 0;
  float menorDistancia = 1e9f;
  bool viuAntes = false;
  for (int i = 0; i < int(8.0 / kDt) && (gm->cameraMenu || !viuAntes); ++i) {
    Quadro();
    const eng::Camera* cam = gm->cameraMenu.get();
    eng::Transform* corpo = gm->Corpo();
    if (!cam || !corpo) continue;
    viuAntes = true;
    const eng::Vector3 peito = corpo->position() + eng::Vector3::up() * 1.2f;
    const eng::Vector3 s = cam->WorldToScreenPoint(peito);
    SCOPED_TRACE("frame " + std::to_string(i));
    EXPECT_GT(s.z, 1.0f) << "he is in front of the camera";
    EXPECT_GE(s.x, 0.0f);
    EXPECT_LE(s.x, float(eng::Screen::width));
    EXPECT_GE(s.y, 0.0f);
    EXPECT_LE(s.y, float(eng::Screen::height));
    const eng::Vector3 d = cam->transform()->position() - corpo->position();
    menorDistancia = std::min(menorDistancia, std::hypot(d.x, d.z));
    ++quadrosDaTroca;
  }
  EXPECT_TRUE(viuAntes);
  EXPECT_GT(quadrosDaTroca, int(3.0 / kDt)) << "the menu camera's sweep and hand-over";
  EXPECT_GT(menorDistancia, 2.5f) << "it does not pass over his head";
  EXPECT_TRUE(gm->afastouCamera) << "the run camera took over";
}

// A run set to begin in a stage (--start-scenery) lays that stage's blocks from the first one,
// stays in it, and shows its sky from the start.
TEST_F(Partida, ARunSetToBeginInAStageLaysThatStagesBlocksUnderTheRunner) {
  struct Caso {
    game::TipoCenario estagio;
    int indice;
    eng::Color ceu;
  };
  for (const Caso& c : {Caso{game::TipoCenario::VILAREJO, 0, game::Paleta::kCeuVilarejo},
                        Caso{game::TipoCenario::DESERTO, 1, game::Paleta::kHorizonteDeserto},
                        Caso{game::TipoCenario::CAVERNA, 2, game::Paleta::kFundoCaverna}}) {
    SCOPED_TRACE(c.indice);
    Abrir("estagio", true, 5, c.estagio);
    Carregar();
    bool primeiroVisto = false;
    for (int i = 0; i < int(25 / kDt); ++i) {
      Quadro();
      const game::Cenario* atual = game::Cenario::GetCenarioAtual();
      if (!atual) continue;
      if (!primeiroVisto) {
        EXPECT_EQ(atual->GetTipoDeCenario(), c.estagio) << "the very first block";
      }
      primeiroVisto = true;
      EXPECT_EQ(atual->GetTipoDeCenario(), c.estagio);
    }
    EXPECT_TRUE(primeiroVisto);
    game::GameManager* gm = game::GameManager::GetGameManager();
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(gm->indiceMapas, c.indice);
    EXPECT_GE(gm->pista.blocosColocados, 2);
    const eng::Color fog = eng::RenderSettings::fogColor;
    EXPECT_NEAR(fog.r, c.ceu.r, 0.02f);
    EXPECT_NEAR(fog.g, c.ceu.g, 0.02f);
    EXPECT_NEAR(fog.b, c.ceu.b, 0.02f);
    sessao_.Close();
  }
}

// --start-scenery from the command line; the report also times the start-up phases. A stage
// name the game does not know is refused.
TEST(Executavel, StartSceneryBeginsTheRunInThatStage) {
  const fs::path pasta = PastaTemporaria("estagio");
  struct Caso {
    const char* estagio;
    int indice;
  };
  for (const Caso& c : {Caso{"village", 0}, Caso{"desert", 1}, Caso{"cave", 2}}) {
    SCOPED_TRACE(c.estagio);
    const fs::path rel = pasta / (std::string(c.estagio) + ".json");
    const std::string cmd = std::string(ZAN_EXE) + " --headless --seed 4 --fixed-dt 0.0333333 --seconds 20" +
                            " --start-run --autoplay --start-scenery " + c.estagio + " --data-dir " +
                            (pasta / c.estagio).string() + " --report " + rel.string() + " > " +
                            (pasta / "saida.txt").string() + " 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    std::ifstream f(rel);
    auto j = nlohmann::json::parse(f, nullptr, false);
    ASSERT_TRUE(j.is_object());
    EXPECT_EQ(j["run"]["state"], "running");
    EXPECT_GE(j["run"]["blocks_placed"].get<int>(), 2);
    EXPECT_EQ(j["run"]["scenery"], c.indice);
    EXPECT_EQ(j["run"]["max_scenery"], c.indice) << "no later stage was reached, nor an earlier one shown";
    for (const char* fase : {"window_and_context", "shaders", "textures_and_fonts", "audio", "scene_build",
                             "first_frame", "to_first_frame"})
      EXPECT_TRUE(j["startup"].contains(fase)) << fase;
    EXPECT_GT(j["startup"]["scene_build"].get<double>(), 0.0);
    EXPECT_GE(j["startup"]["to_first_frame"].get<double>(), j["startup"]["scene_build"].get<double>());
  }
  const std::string ruim = std::string(ZAN_EXE) + " --headless --frames 1 --start-scenery beach --data-dir " +
                           pasta.string() + " > " + (pasta / "ruim.txt").string() + " 2>&1";
  EXPECT_NE(std::system(ruim.c_str()), 0);
  fs::remove_all(pasta);
}

}  // namespace
