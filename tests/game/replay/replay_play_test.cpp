// Replays played back by the executable: a window run with swiped input and real, uneven frame
// times checks headless to its end hash, natively and in the WebAssembly build alike; broken
// files are refused with exit code 2; the daily run's seed is the date's; and neither a check
// nor a watch in the game changes the player's profile.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/gui/GuiTesting.h"
#include "engine/input/Input.h"
#include "engine/services/Application.h"
#include "engine/services/PlayerPrefs.h"
#include "game/GameBoot.h"
#include "game/HeadlessSession.h"
#include "game/frontend/MenuPrincipal.h"
#include "game/localization/Textos.h"
#include "game/progression/PlayerInfo.h"
#include "game/replay/ReplayPlayer.h"
#include "game/replay/ReplayRecorder.h"
#include "game/replay/ReplayStore.h"
#include "game/run/GameManager.h"
#include "game/run/MenuInGame.h"
#include "game/shared/EstadoDaFrente.h"
#include "game/shared/GUIRects.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

std::string Slurp(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

fs::path Pasta(const std::string& nome) {
  const fs::path p = fs::temp_directory_path() / ("zan_replay_" + nome + "_" + std::to_string(getpid()));
  fs::remove_all(p);
  fs::create_directories(p);
  return p;
}

// Runs the executable (or `prefixo`, e.g. node and the web build's script); its exit code.
int Rodar(const std::string& args, const fs::path& saida, const std::string& prefixo = ZAN_EXE) {
  const std::string cmd = prefixo + " " + args + " > " + saida.string() + " 2>&1";
  const int rc = std::system(cmd.c_str());
  return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

// A window session under the sanitizers checks leaks too; what SDL's D-Bus connection and
// Mesa keep until exit is not the game's and is suppressed by library name.
const std::string kJanelaSemVazamentosDoSistema =
    std::string("LSAN_OPTIONS=suppressions=") + ZAN_SOURCE_DIR + "/tests/lsan.supp:print_suppressions=0 xvfb-run";

json Ler(const fs::path& p) { return json::parse(Slurp(p), nullptr, false); }

// The replay of the most recent run kept in `dados`.
fs::path UltimoReplay(const fs::path& dados) {
  json indice = Ler(dados / "replays" / "index.json");
  if (!indice.is_array() || indice.empty()) return {};
  return dados / "replays" / indice[0].value("file", std::string());
}

// A short autoplayed run headless: its replay file.
fs::path GravarCorrida(const fs::path& dados, const std::string& extra = "") {
  fs::create_directories(dados);
  EXPECT_EQ(Rodar("--headless --fixed-dt 0.0333333 --autoplay --start-run --seconds 25 --data-dir " + dados.string() +
                      " " + extra,
                  dados / "gravar.txt"),
            0)
      << Slurp(dados / "gravar.txt");
  return UltimoReplay(dados);
}

json Verificar(const fs::path& arquivo, const fs::path& pasta, int esperado = 0, const std::string& prefixo = ZAN_EXE) {
  const fs::path rel = pasta / "verificado.json";
  fs::remove(rel);
  EXPECT_EQ(
      Rodar("--headless --replay " + arquivo.string() + " --report " + rel.string(), pasta / "verificar.txt", prefixo),
      esperado)
      << Slurp(pasta / "verificar.txt");
  json j = Ler(rel);
  return j.is_object() ? j["replay"] : json();
}

TEST(ReplayPlayback, AWindowRunWithSwipesAndUnevenFramesChecksHeadlessToItsEndHash) {
  if (access("/usr/bin/xvfb-run", X_OK) != 0) GTEST_SKIP() << "no xvfb-run";
  const fs::path p = Pasta("janela");
  // The window runs in real time: the swipes begin as soon as the runner has control.
  std::ofstream(p / "toques.txt") << "3.0 swipe left\n3.5 swipe right\n4.0 swipe up\n4.5 swipe right\n"
                                     "5.0 swipe left\n5.4 key Up\n5.8 swipe left\n6.2 app-pause\n"
                                     "6.6 app-resume\n7.2 click btRetomar\n7.6 swipe right\n8.0 swipe up\n"
                                     "8.6 quit\n";
  ASSERT_EQ(Rodar("-a -s \"-screen 0 800x1400x24\" " + std::string(ZAN_EXE) + " --start-run --script " +
                      (p / "toques.txt").string() + " --data-dir " + (p / "dados").string(),
                  p / "janela.txt", kJanelaSemVazamentosDoSistema),
            0)
      << Slurp(p / "janela.txt");
  const fs::path arquivo = UltimoReplay(p / "dados");
  ASSERT_FALSE(arquivo.empty()) << "the window run left no replay";

  game::Replay r;
  std::string erro;
  ASSERT_TRUE(game::Replay::Decodificar(Slurp(arquivo), r, erro)) << erro;
  EXPECT_EQ(r.dtFixo, 0.0);
  std::set<int64_t> duracoes;
  size_t toques = 0, pausas = 0;
  for (const auto& q : r.quadros) duracoes.insert(q.ticks);
  for (const auto& e : r.eventos) {
    if (e.tipo == game::EventoDeReplay::ENTRADA && e.entrada.type == eng::InputEvent::PointerMove) ++toques;
    if (e.tipo == game::EventoDeReplay::PAUSA_APP) ++pausas;
  }
  EXPECT_GT(duracoes.size(), 3u) << "a window's frames are not all alike";
  EXPECT_GT(toques, 10u);
  EXPECT_EQ(pausas, 2u);

  const json v = Verificar(arquivo, p);
  ASSERT_TRUE(v.is_object());
  EXPECT_TRUE(v.value("verified", false));
  EXPECT_EQ(v.value("end_hash", std::string()), std::to_string(r.hashFinal));
  EXPECT_EQ(v.value("frames", 0u), r.quadros.size());
  EXPECT_EQ(v.value("seed", uint64_t{0}), r.seed);
  EXPECT_EQ(v.value("distance", -1), r.distancia);
  EXPECT_GT(r.distancia, 10) << "the run got going";
  fs::remove_all(p);
}

TEST(ReplayPlayback, TheWebAssemblyBuildEndsAReplayInTheSameState) {
  fs::path web = fs::path(ZAN_SOURCE_DIR) / "build-web";
  if (const char* d = std::getenv("ZAN_WEB_DIR"); d && *d) web = d;
  if (!fs::exists(web / "zandorinho-node.js")) GTEST_SKIP() << "no web build (scripts/web makes one)";
  // Both builds fingerprint the same sources alike; a web build of older sources plays
  // another game and refuses this one's replays, rightly.
  const std::string nosso = Slurp(fs::path(ZAN_BINARY_DIR) / "generated" / "HashDoBuild.cpp");
  if (Slurp(web / "generated" / "HashDoBuild.cpp") != nosso)
    GTEST_SKIP() << "the web build is of other sources than this one (run scripts/web again)";
  const fs::path p = Pasta("wasm");
  const fs::path arquivo = GravarCorrida(p / "dados");
  ASSERT_FALSE(arquivo.empty());
  const json nativo = Verificar(arquivo, p);
  const json wasm = Verificar(arquivo, p, 0, "node " + (web / "zandorinho-node.js").string());
  ASSERT_TRUE(nativo.is_object() && wasm.is_object());
  EXPECT_TRUE(nativo.value("verified", false));
  EXPECT_TRUE(wasm.value("verified", false));
  EXPECT_EQ(wasm.value("end_hash", std::string("w")), nativo.value("end_hash", std::string("n")));
  EXPECT_EQ(wasm.value("score", -1), nativo.value("score", -2));
  EXPECT_EQ(wasm.value("frames", -1), nativo.value("frames", -2));
  fs::remove_all(p);
}

TEST(ReplayPlayback, BrokenFilesAreRefusedWithExitCode2AndTheirCause) {
  const fs::path p = Pasta("quebrados");
  const fs::path arquivo = GravarCorrida(p / "dados");
  ASSERT_FALSE(arquivo.empty());
  const std::string bom = Slurp(arquivo);
  ASSERT_GT(bom.size(), 40u);
  std::string versao = bom, outroBuild = bom, virado = bom;
  versao[4] = 9;
  outroBuild[6] = static_cast<char>(outroBuild[6] ^ 1);  // inside the build's fingerprint
  virado[bom.size() / 2] = static_cast<char>(virado[bom.size() / 2] ^ 0x40);
  const struct {
    std::string nome, bytes, causa;
  } casos[] = {
      {"cut10", bom.substr(0, 10), "cut short"},
      {"cut_half", bom.substr(0, bom.size() / 2), "cut short"},
      {"cut_last", bom.substr(0, bom.size() - 1), "cut short"},
      {"flipped", virado, "damaged"},
      {"version", versao, "version 9"},
      {"build", outroBuild, "another build"},
      {"empty", "", "not a Zandorinho replay"},
  };
  for (const auto& c : casos) {
    const fs::path f = p / (c.nome + ".zrun");
    std::ofstream(f, std::ios::binary) << c.bytes;
    const fs::path rel = p / (c.nome + ".json");
    EXPECT_EQ(Rodar("--headless --replay " + f.string() + " --report " + rel.string(), p / "saida.txt"), 2) << c.nome;
    const std::string saida = Slurp(p / "saida.txt");
    EXPECT_NE(saida.find(c.causa), std::string::npos) << c.nome << ": " << saida;
    EXPECT_FALSE(fs::exists(rel)) << c.nome << ": a refused replay wrote a report";
  }
  EXPECT_EQ(Rodar("--headless --replay " + (p / "none.zrun").string(), p / "saida.txt"), 2);
  fs::remove_all(p);
}

TEST(DailyRun, TwoProfilesShareADaysSeedAndTwoDaysDiffer) {
  const fs::path p = Pasta("diaria");
  auto seed = [&](const std::string& perfil, const std::string& data) {
    const fs::path rel = p / (perfil + data + ".json");
    EXPECT_EQ(Rodar("--headless --fixed-dt 0.0333333 --frames 60 --daily --date " + data + " --data-dir " +
                        (p / perfil).string() + " --report " + rel.string(),
                    p / "saida.txt"),
              0)
        << Slurp(p / "saida.txt");
    const json j = Ler(rel);
    EXPECT_TRUE(j["run"].value("daily", false)) << perfil << data;
    return j["run"].value("seed", uint64_t{0});
  };
  // One profile with progress of its own: the day's track is not shaped by it.
  GravarCorrida(p / "b");
  const uint64_t a1 = seed("a", "2027-03-01"), b1 = seed("b", "2027-03-01"), a2 = seed("a", "2027-03-02");
  EXPECT_NE(a1, 0u);
  EXPECT_EQ(a1, b1);
  EXPECT_NE(a1, a2);
  // The daily run's replay carries its date.
  game::Replay r;
  std::string erro;
  ASSERT_TRUE(game::Replay::Decodificar(Slurp(UltimoReplay(p / "a")), r, erro)) << erro;
  EXPECT_TRUE(r.diaria);
  EXPECT_EQ(r.data, "2027-03-02");
  // Checked, it is that day's run; a file that names another day over the same track is not a
  // daily run at all (the online boards hold normal runs to their owner's track).
  auto diaria = [&](const fs::path& f) {
    Rodar("--headless --replay " + f.string() + " --report " + (p / "d.json").string(), p / "saida.txt");
    return Ler(p / "d.json")["replay"].value("daily", false);
  };
  EXPECT_TRUE(diaria(UltimoReplay(p / "a")));
  r.data = "2027-03-01";
  std::ofstream(p / "outro-dia.zrun", std::ios::binary) << r.Codificar();
  EXPECT_FALSE(diaria(p / "outro-dia.zrun"));
  EXPECT_EQ(Rodar("--headless --daily --date 2027-02-30 --frames 1 --data-dir " + (p / "a").string(), p / "s.txt"), 2);
  fs::remove_all(p);
}

TEST(ReplayPlayback, CheckingAndExportingLeaveTheProfileAsItWas) {
  const fs::path p = Pasta("perfil");
  const fs::path arquivo = GravarCorrida(p / "dados");
  ASSERT_FALSE(arquivo.empty());
  const std::string antes = Slurp(p / "dados" / "prefs.sqlite"), indice = Slurp(p / "dados" / "replays" / "index.json");
  ASSERT_FALSE(antes.empty());
  const fs::path rel = p / "r.json";
  EXPECT_EQ(Rodar("--headless --replay " + arquivo.string() + " --data-dir " + (p / "dados").string() + " --report " +
                      rel.string(),
                  p / "s.txt"),
            0)
      << Slurp(p / "s.txt");
  EXPECT_TRUE(Ler(rel)["replay"].value("verified", false));
  EXPECT_EQ(Slurp(p / "dados" / "prefs.sqlite"), antes);
  EXPECT_EQ(Slurp(p / "dados" / "replays" / "index.json"), indice) << "a check was kept as a run";

  EXPECT_EQ(
      Rodar("--export-replay 1 " + (p / "meu.zrun").string() + " --data-dir " + (p / "dados").string(), p / "s.txt"), 0)
      << Slurp(p / "s.txt");
  EXPECT_EQ(Slurp(p / "meu.zrun"), Slurp(arquivo));
  EXPECT_EQ(
      Rodar("--export-replay 9 " + (p / "x.zrun").string() + " --data-dir " + (p / "dados").string(), p / "s.txt"), 1);
  EXPECT_EQ(Rodar("--export-replay zero " + (p / "x.zrun").string(), p / "s.txt"), 2);
  fs::remove_all(p);
}

// In the game, Watch plays the run on the profile it was recorded with, in the same process
// as the runs before it, and the player's own profile comes back untouched.
TEST(ReplayPlayback, WatchingInTheGameRestoresTheProfileAndMatchesTheRun) {
  const fs::path p = Pasta("processo");
  eng::Log::SetEcho(false);
  game::GameOptions o;
  o.autoplay = true;
  o.startRun = true;
  game::HeadlessSession s;
  game::ReplayRecorder::Instalar(1.0 / 30.0);
  ASSERT_TRUE(s.Open(p, 5, o));
  ASSERT_TRUE(s.LoadScene("Jogo"));
  for (int i = 0; i < 30 * 30; ++i) s.Step(1.0 / 30.0);
  game::ReplayRecorder::Get().Interromper();
  const game::Replay r = game::ReplayRecorder::Get().Ultima();
  ASSERT_GT(r.quadros.size(), 800u);
  // The player's profile has moved on since the run began (coins spent, say).
  game::PlayerInfo::GetPlayerInfo().AddMoedas(777);
  game::PlayerInfo::GetPlayerInfo().Salvar(true, false);
  const std::string perfil = eng::PlayerPrefs::GetString("pij");
  ASSERT_FALSE(perfil.empty());
  const std::string arquivo = Slurp(p / "prefs.sqlite");

  const game::ReplayPlayer::Resultado res = game::ReplayPlayer::Verificar(r, *s.backend());
  EXPECT_TRUE(res.verificado);
  EXPECT_EQ(res.hashFinal, r.hashFinal);
  EXPECT_EQ(res.distancia, r.distancia);
  EXPECT_EQ(eng::PlayerPrefs::GetString("pij"), perfil);
  EXPECT_EQ(game::PlayerInfo::GetPlayerInfo().GerarRegistro(), perfil);
  EXPECT_FALSE(eng::PlayerPrefs::Isolated());
  eng::PlayerPrefs::Save();
  EXPECT_EQ(Slurp(p / "prefs.sqlite"), arquivo);
  game::ReplayRecorder::Desinstalar();
  s.Close();
  fs::remove_all(p);
}

// Presses a control of the last repaint through the input path; false when it is not drawn.
bool Tocar(game::HeadlessSession& s, std::string_view controle) {
  const std::optional<eng::Vector2> p = eng::GuiTest::ScreenPointOf(controle);
  if (!p) return false;
  eng::Input::PushEvent({eng::InputEvent::PointerDown, 0, *p, eng::KeyCode::None});
  eng::Input::PushEvent({eng::InputEvent::PointerUp, 0, *p, eng::KeyCode::None});
  for (int i = 0; i < 3; ++i) s.Step(1.0 / 30.0);
  return true;
}

void Tecla(game::HeadlessSession& s, eng::KeyCode k) {
  eng::Input::PushEvent({eng::InputEvent::KeyDown, 0, {}, k});
  s.Step(1.0 / 30.0);
  eng::Input::PushEvent({eng::InputEvent::KeyUp, 0, {}, k});
  for (int i = 0; i < 2; ++i) s.Step(1.0 / 30.0);
}

// The player's run, headless, without a bot: nobody steers, so it soon ends on an obstacle.
class NoMenu : public ::testing::Test {
 protected:
  void SetUp() override {
    pasta_ = Pasta(::testing::UnitTest::GetInstance()->current_test_info()->name());
    eng::Log::SetEcho(false);
    game::GameOptions o;
    o.startRun = true;
    game::ReplayRecorder::Instalar(1.0 / 30.0);
    ASSERT_TRUE(s_.Open(pasta_, 7, o));
  }
  void TearDown() override {
    game::ReplayRecorder::Desinstalar();
    s_.Close();
    fs::remove_all(pasta_);
  }
  void Passos(int n) {
    for (int i = 0; i < n; ++i) s_.Step(1.0 / 30.0);
  }
  fs::path pasta_;
  game::HeadlessSession s_;
};

// Watch from the stats plays the kept run and comes back to the stats; a kept run this build
// cannot play says why on the stats screen instead of doing nothing.
TEST_F(NoMenu, WatchingFromTheStatsComesBackThereAndAnUnplayableRunSaysWhy) {
  ASSERT_TRUE(s_.LoadScene("Jogo"));
  game::ReplayRecorder& g = game::ReplayRecorder::Get();
  for (int i = 0; i < 120 * 30 && !(g.TemUltima() && !g.Gravando()); ++i) s_.Step(1.0 / 30.0);
  ASSERT_TRUE(g.TemUltima() && g.Ultima().terminada) << "the run did not end";
  // The menu, as after the score screen: the stats list the run, which holds every record.
  ASSERT_TRUE(s_.LoadScene("Jogo"));
  Passos(10);
  game::MenuPrincipal* menu = game::MenuPrincipal::GetInstance();
  ASSERT_NE(menu, nullptr);
  menu->AbrirSubMenu("MenuStats");
  Passos(3);
  ASSERT_TRUE(Tocar(s_, "btAssistirMelhor0")) << "no Watch button for the kept run";
  Passos(30);
  ASSERT_TRUE(game::ReplayPlayer::Get().Assistindo());
  EXPECT_GT(game::ReplayPlayer::Get().Quadro(), 20);
  Tecla(s_, eng::KeyCode::Escape);
  Passos(10);
  EXPECT_FALSE(game::ReplayPlayer::Get().Ativo());
  menu = game::MenuPrincipal::GetInstance();
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(menu->TemSubMenuAberto());
  EXPECT_EQ(game::EstadoDaFrente::Get().screen, "stats") << "watching did not come back to the stats";
  ASSERT_NE(eng::GuiTest::Find("btAssistirMelhor0"), nullptr);

  // The kept file made by another build, then cut short: a notice in the player's language.
  const std::vector<game::ReplayStore::Entrada> melhores = game::ReplayStore::Melhores();
  ASSERT_FALSE(melhores.empty());
  const fs::path arquivo = game::ReplayStore::Caminho(melhores[0]);
  const std::string bom = Slurp(arquivo);
  ASSERT_GT(bom.size(), 40u);
  std::string outroBuild = bom;
  outroBuild[6] = static_cast<char>(outroBuild[6] ^ 1);  // inside the build's fingerprint
  const game::Textos& t = game::Textos::GetInstance();
  const struct {
    std::string bytes;
    game::TextosEnum aviso;
    bool comOk;  // put away with OK, else with Back
  } casos[] = {{outroBuild, game::TextosEnum::REPLAY_OUTRA_VERSAO, true},
               {bom.substr(0, bom.size() / 2), game::TextosEnum::REPLAY_ILEGIVEL, false}};
  for (const auto& c : casos) {
    std::ofstream(arquivo, std::ios::binary | std::ios::trunc) << c.bytes;
    ASSERT_TRUE(Tocar(s_, "btAssistirMelhor0"));
    Passos(2);
    EXPECT_FALSE(game::ReplayPlayer::Get().Ativo());
    EXPECT_NE(eng::GuiTest::Find(t.GetTexto(c.aviso)), nullptr) << "nothing said why the run does not play";
    EXPECT_EQ(eng::GuiTest::Find("btAssistirMelhor0"), nullptr) << "the notice stands in place of the list";
    if (c.comOk)
      ASSERT_TRUE(Tocar(s_, "btAvisoReplayOk"));
    else
      Tecla(s_, eng::KeyCode::Escape);
    EXPECT_EQ(eng::GuiTest::Find(t.GetTexto(c.aviso)), nullptr);
    EXPECT_TRUE(menu->TemSubMenuAberto()) << "putting the notice away closed the stats";
    ASSERT_NE(eng::GuiTest::Find("btAssistirMelhor0"), nullptr);
  }
}

// The screen-size adjustment and the safe area (a notch) place the pause panel's buttons, so
// the same taps press other buttons (or none) on another layout: a replay plays on the one it
// was recorded with, and the player's own comes back afterwards.
TEST_F(NoMenu, AReplayPlaysOnTheLayoutItWasRecordedWith) {
  const struct {
    const char* nome;
    float ajuste;
    eng::ScreenInsets area;
  } casos[] = {{"adjusted", 1.5f, {}}, {"notch", 1.0f, {300.0f, 0.0f, 80.0f, 0.0f}}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    eng::PlayerPrefs::SetFloat(game::GUIRects::kChaveAjuste, c.ajuste);
    eng::Screen::safeArea = c.area;
    game::GUIRects::Reset();
    game::GameManager::SetTentarDeNovo(true);  // a run at once, as after play again
    ASSERT_TRUE(s_.LoadScene("Jogo"));
    for (int i = 0; i < 10 * 30 && !(game::MenuInGame::menuInGame && game::MenuInGame::menuInGame->inicializado); ++i)
      s_.Step(1.0 / 30.0);
    ASSERT_TRUE(game::MenuInGame::menuInGame);
    Passos(20);
    // Paused, and resumed by a tap on the panel.
    Tecla(s_, eng::KeyCode::Escape);
    ASSERT_TRUE(game::MenuInGame::Pausado());
    ASSERT_TRUE(Tocar(s_, "btRetomar"));
    ASSERT_FALSE(game::MenuInGame::Pausado());
    Passos(60);
    game::ReplayRecorder::Get().Interromper();
    const game::Replay r = game::ReplayRecorder::Get().Ultima();
    ASSERT_GT(r.distancia, 5);
    // The file keeps them.
    game::Replay lido;
    std::string erro;
    ASSERT_TRUE(game::Replay::Decodificar(r.Codificar(), lido, erro)) << erro;
    EXPECT_FLOAT_EQ(lido.ajusteTela, c.ajuste);
    EXPECT_FLOAT_EQ(lido.areaSegura[0], c.area.top);
    EXPECT_FLOAT_EQ(lido.areaSegura[2], c.area.bottom);

    // Checked elsewhere (a server, no notch) or after the player made the picture smaller:
    // there the recorded tap misses "resume".
    eng::PlayerPrefs::SetFloat(game::GUIRects::kChaveAjuste, 0.5f);
    eng::Screen::safeArea = {};
    game::GUIRects::GetInstance()->AtualizarMatriz(0.5f);
    const game::ReplayPlayer::Resultado res = game::ReplayPlayer::Verificar(r, *s_.backend());
    EXPECT_TRUE(res.terminou);
    EXPECT_TRUE(res.verificado) << "the replay ran on another layout";
    EXPECT_EQ(res.distancia, r.distancia);
    EXPECT_FLOAT_EQ(game::GUIRects::GetInstance()->ajuste, 0.5f);
    EXPECT_FLOAT_EQ(eng::PlayerPrefs::GetFloat(game::GUIRects::kChaveAjuste, 0.0f), 0.5f);
    EXPECT_EQ(eng::Screen::safeArea.top, 0.0f);
  }
  game::GameManager::SetTentarDeNovo(false);
}

TEST(ReplayPlayback, ARunWithAStalledFrameIsKeptAndPlaysBackToItsHash) {
  // A machine that stalls for seconds mid-run (swapping, a debugger) must not leave a replay
  // its own reader refuses as damaged.
  const fs::path p = Pasta("parada");
  eng::Log::SetEcho(false);
  game::GameOptions o;
  o.autoplay = true;
  o.startRun = true;
  game::HeadlessSession s;
  game::ReplayRecorder::Instalar(0.0);
  ASSERT_TRUE(s.Open(p, 7, o));
  ASSERT_TRUE(s.LoadScene("Jogo"));
  for (int i = 0; i < 400; ++i) s.Step(i == 250 ? 3.5 : (i % 3 == 0 ? 1.0 / 24.0 : 1.0 / 60.0));
  game::ReplayRecorder::Get().Interromper();
  const game::Replay r = game::ReplayRecorder::Get().Ultima();
  ASSERT_GT(r.quadros.size(), 300u);
  game::Replay lida;
  std::string erro;
  ASSERT_TRUE(game::Replay::Decodificar(r.Codificar(), lida, erro)) << erro;
  const game::ReplayPlayer::Resultado res = game::ReplayPlayer::Verificar(lida, *s.backend());
  EXPECT_TRUE(res.verificado);
  EXPECT_EQ(res.hashFinal, r.hashFinal);
  game::ReplayRecorder::Desinstalar();
  s.Close();
  fs::remove_all(p);
}

}  // namespace
