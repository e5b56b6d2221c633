// The decisive rules of the screens around a run: the adjustment step, the score screen's
// rewards, pages and number format, and what the pause gives back when it ends.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/gui/GuiTesting.h"
#include "engine/input/Input.h"
#include "engine/services/Application.h"
#include "game/HeadlessSession.h"
#include "game/content/AutoJogarDeNovo.h"
#include "game/frontend/GUISplashScreen.h"
#include "game/frontend/GUITelaDePontos.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerStatus.h"
#include "game/progression/Opcoes.h"
#include "game/progression/Placar.h"
#include "game/progression/PlayerInfo.h"
#include "game/progression/SistemaConquistas.h"
#include "game/run/GameManager.h"
#include "game/run/MenuInGame.h"

namespace {

namespace fs = std::filesystem;

TEST(AjusteDeTela, StepsATenthPerSecondWhateverTheDeflectionAndStaysInRange) {
  struct Caso {
    float atual, vl, dt, esperado;
  } casos[] = {
      {1.0f, 1.0f, 2.0f, 1.2f},    // held up for two seconds
      {1.0f, 0.2f, 2.0f, 1.2f},    // a slight deflection moves as fast
      {1.0f, -0.7f, 1.0f, 0.9f},   // down
      {1.0f, 0.0f, 5.0f, 1.0f},    // centred: no change
      {1.48f, 1.0f, 1.0f, 1.5f},   // held at the top
      {0.52f, -1.0f, 1.0f, 0.5f},  // and at the bottom
  };
  for (const Caso& c : casos)
    EXPECT_NEAR(game::GUISplashScreen::PassoDoAjuste(c.atual, c.vl, c.dt), c.esperado, 1e-5f)
        << c.atual << " " << c.vl << " " << c.dt;
}

TEST(ArrasteDaLista, FollowsTheFingerThenCoastsToAStop) {
  float delta = 0.0f, y = 0.0f;
  game::GUITelaDePontos::PassoDoArraste(true, true, 12.0f, 1 / 60.f, delta, y);
  EXPECT_FLOAT_EQ(y, 12.0f);
  float antes = y;
  for (int i = 0; i < 600; ++i) game::GUITelaDePontos::PassoDoArraste(false, false, 0.0f, 1 / 60.f, delta, y);
  EXPECT_GT(y, antes + 12.0f);  // it kept moving after the finger left
  EXPECT_LT(std::abs(delta), 0.01f);
  antes = y;
  game::GUITelaDePontos::PassoDoArraste(false, false, 0.0f, 1 / 60.f, delta, y);
  EXPECT_NEAR(y, antes, 0.01f);
}

// A world with only the score screen on an object, the profile and catalog in the test's hands.
class TelaDePontosTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pasta_ = fs::temp_directory_path() /
             ("zan_tela_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(pasta_);
    eng::Log::SetEcho(false);
    ASSERT_TRUE(sessao_.Open(pasta_, 1, {}));
    game::Opcoes::GetOpcoes().SetIdioma(game::Idioma::ENGLISH);
    game::PlayerInfo::GetPlayerInfo().moedas = 10;
  }
  void TearDown() override {
    sessao_.Close();
    game::SistemaConquistas::SetCatalogoTexto(std::nullopt);
    game::SistemaConquistas::Descartar();
    game::GameManager::SetTentarDeNovo(false);
    fs::remove_all(pasta_);
  }
  void Catalogo(int premio1, int premio2) {
    game::SistemaConquistas::Descartar();
    game::SistemaConquistas::SetCatalogoTexto(
        "<Conquistas><Conquista codigo=\"C011\" tipo=\"distancia_partida\" valor=\"500\" premio=\"" +
        std::to_string(premio1) +
        "\" escondida=\"false\" gps_id=\"a\"/><Conquista codigo=\"C012\" tipo=\"distancia_partida\" "
        "valor=\"1000\" premio=\"" +
        std::to_string(premio2) + "\" escondida=\"false\" gps_id=\"b\"/></Conquistas>");
  }
  game::GUITelaDePontos* Abrir(int distancia) {
    game::PlayerInfo& pi = game::PlayerInfo::GetPlayerInfo();
    pi.distancia = distancia;
    eng::GameObject* g = eng::GameObject::Create("Tela");
    auto* t = dynamic_cast<game::GUITelaDePontos*>(g->AddComponent("GUITelaDePontos"));
    return t;
  }
  void Segundos(double s) {
    for (int i = 0; i < int(s * 30); ++i) sessao_.Step(1.0 / 30);
  }
  static bool NaTela(const char* nome) { return eng::GuiTest::ScreenPointOf(nome).has_value(); }
  static bool Clicar(const char* nome) {
    auto at = eng::GuiTest::ScreenPointOf(nome);
    if (!at) return false;
    eng::Input::PushEvent({eng::InputEvent::PointerDown, 0, *at, eng::KeyCode::None});
    eng::Input::PushEvent({eng::InputEvent::PointerUp, 0, *at, eng::KeyCode::None});
    return true;
  }
  static bool Desenhou(const std::string& texto) {
    for (const auto& c : eng::GuiTest::LastRepaint().commands())
      if (c.text == texto) return true;
    return false;
  }

  fs::path pasta_;
  game::HeadlessSession sessao_;
};

TEST_F(TelaDePontosTest, TwoRewardsArePaidOnceAndOnlyTheNextPageIsOfferedUntilSeen) {
  Catalogo(5, 1500);
  game::GUITelaDePontos* t = Abrir(1200);
  Segundos(0.5);
  EXPECT_EQ(game::PlayerInfo::GetPlayerInfo().moedas, 10 + 1505);
  EXPECT_FALSE(NaTela("btProximo"));  // nothing drawn in the first second
  Segundos(0.7);
  ASSERT_TRUE(t->mostrarInterface);
  EXPECT_TRUE(NaTela("btProximo"));
  EXPECT_FALSE(NaTela("btJogarDeNovo"));
  EXPECT_FALSE(NaTela("btVoltarAoMenu"));
  EXPECT_TRUE(Desenhou("1200 m"));

  ASSERT_TRUE(Clicar("btProximo"));
  Segundos(0.2);
  EXPECT_EQ(t->telaAtiva, game::TelasFimDeJogo::CONQUISTAS);
  // The reward pattern: at least two digits, thousands grouped.
  EXPECT_TRUE(Desenhou("05"));
  EXPECT_TRUE(Desenhou("1,500"));
  EXPECT_TRUE(Desenhou("1,505"));  // the total, grouped the same way
  EXPECT_TRUE(NaTela("btJogarDeNovo"));
  EXPECT_FALSE(NaTela("btProximo"));  // ">>" on the last page is drawn inactive
  t->ProximaTela();
  EXPECT_EQ(t->telaAtiva, game::TelasFimDeJogo::CONQUISTAS);
  ASSERT_TRUE(Clicar("btAnterior"));
  Segundos(0.2);
  EXPECT_EQ(t->telaAtiva, game::TelasFimDeJogo::PLACARES);

  // A second screen for the same run finds nothing new to pay.
  eng::Destroy(t->gameObject());
  Segundos(0.1);
  Abrir(1200);
  Segundos(1.2);
  EXPECT_EQ(game::PlayerInfo::GetPlayerInfo().moedas, 10 + 1505);
}

TEST_F(TelaDePontosTest, WithoutAchievementsTheWayOutIsThereAndKeysUseIt) {
  Catalogo(100, 250);
  game::GUITelaDePontos* t = Abrir(120);
  Segundos(1.2);
  EXPECT_EQ(game::PlayerInfo::GetPlayerInfo().moedas, 10);
  EXPECT_TRUE(NaTela("btJogarDeNovo"));
  EXPECT_TRUE(NaTela("btVoltarAoMenu"));
  EXPECT_FALSE(NaTela("btProximo"));
  EXPECT_FALSE(NaTela("btAnterior"));
  EXPECT_FALSE(Desenhou("<<"));
  // Jump on the only page plays again, through the between-runs scene.
  eng::Input::PushEvent({eng::InputEvent::KeyDown, 0, {}, eng::KeyCode::Space});
  Segundos(0.1);
  EXPECT_TRUE(game::GameManager::TentouDeNovo());
  (void)t;
}

TEST_F(TelaDePontosTest, TheBotStepsThroughThePagesAndPlaysAgain) {
  Catalogo(100, 250);
  Abrir(1200);
  eng::GameObject::Create("Bot")->AddComponent<game::AutoJogarDeNovo>();
  Segundos(4.0);
  EXPECT_TRUE(game::GameManager::TentouDeNovo());
  EXPECT_EQ(eng::Engine::Get().activeSceneName(), "Anuncios");
}

// Each record of the run is marked on its own line: a trophy beside the distance, the coins or
// the emeralds, and "New record!!!" under the score.
TEST_F(TelaDePontosTest, EachRecordIsMarkedOnItsOwnLine) {
  Catalogo(100, 250);
  struct Caso {
    game::NomePlacar linha;
    const char* rotulo;  // the line's name; none for the score
  } const casos[] = {{game::NomePlacar::DISTANCIA, "Distance"},
                     {game::NomePlacar::MOEDAS, "Coins"},
                     {game::NomePlacar::ESMERALDAS, "Emeralds"},
                     {game::NomePlacar::PONTOS, nullptr}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(static_cast<int>(c.linha));
    game::Placar::Linhas linhas{};
    for (int i = 0; i < game::Placar::kLinhas; ++i) linhas[static_cast<size_t>(i)] = game::Placar(10 + i, false);
    linhas[static_cast<size_t>(c.linha)] = game::Placar(99, true);
    game::Placar::SetPlacarFinal(linhas);
    game::GUITelaDePontos* t = Abrir(120);
    Segundos(1.2);
    ASSERT_TRUE(t->mostrarInterface);
    std::vector<eng::Rect> trofeus;
    const eng::GuiDrawCommand* rotulo = nullptr;
    for (const auto& cmd : eng::GuiTest::LastRepaint().commands()) {
      if (cmd.style == "trofeu") trofeus.push_back(cmd.rect);
      if (c.rotulo && cmd.text == c.rotulo) rotulo = &cmd;
    }
    EXPECT_EQ(Desenhou("New record!!!"), c.rotulo == nullptr);
    if (c.rotulo) {
      ASSERT_EQ(trofeus.size(), 1u);
      ASSERT_NE(rotulo, nullptr);
      const float meio = trofeus[0].y + trofeus[0].height * 0.5f;
      EXPECT_GT(meio, rotulo->rect.y);
      EXPECT_LT(meio, rotulo->rect.y + rotulo->rect.height) << "the trophy is beside another line";
    } else {
      EXPECT_TRUE(trofeus.empty());
    }
    eng::Destroy(t->gameObject());
    Segundos(0.1);
  }
}

// The pause against the game scene's start sequence: control is handed back only if it was
// held, and a menu that goes away while paused leaves the game running.
class PausaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pasta_ = fs::temp_directory_path() /
             ("zan_pausa_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(pasta_);
    eng::Log::SetEcho(false);
    game::GameOptions o;
    o.startRun = true;
    ASSERT_TRUE(sessao_.Open(pasta_, 1, o));
    ASSERT_TRUE(sessao_.LoadScene("Jogo"));
  }
  void TearDown() override {
    sessao_.Close();
    game::GameManager::SetTentarDeNovo(false);
    fs::remove_all(pasta_);
  }
  void Ate(bool (*cond)(), double limite) {
    for (int i = 0; i < int(limite * 30) && !cond(); ++i) sessao_.Step(1.0 / 30);
  }
  static game::PlayerController* Controle() { return game::PlayerInfo::GetPlayerController(); }
  static bool MenuAtivo() { return game::MenuInGame::menuInGame && game::MenuInGame::menuInGame->inicializado; }
  fs::path pasta_;
  game::HeadlessSession sessao_;
};

TEST_F(PausaTest, ResumingInTheStartDelayWaitsForTheDelayToHandOverControl) {
  Ate(MenuAtivo, 10.0);  // the HUD and the menu switch on a second before control
  ASSERT_TRUE(MenuAtivo());
  ASSERT_NE(Controle(), nullptr);
  ASSERT_FALSE(Controle()->Controlavel());
  game::MenuInGame* m = game::MenuInGame::menuInGame.get();
  m->PauseToggle();
  m->PauseToggle();
  EXPECT_FALSE(Controle()->Controlavel());
  Ate([] { return Controle() && Controle()->Controlavel(); }, 2.0);
  ASSERT_TRUE(Controle()->Controlavel());
  // Held before the pause: given back.
  m->PauseToggle();
  EXPECT_FALSE(Controle()->Controlavel());
  m->PauseToggle();
  EXPECT_TRUE(Controle()->Controlavel());
}

TEST_F(PausaTest, PausingHoldsTheMusicWhileThePauseSoundPlaysOnItsOwnSource) {
  Ate(MenuAtivo, 10.0);
  ASSERT_TRUE(MenuAtivo());
  eng::AudioSource* musica = game::GameManager::GetGameManager()->Musica();
  ASSERT_NE(musica, nullptr);
  ASSERT_TRUE(musica->isPlaying());
  const eng::AudioClip* trilha = musica->clip();
  game::MenuInGame* m = game::MenuInGame::menuInGame.get();
  m->PauseToggle();
  const float t0 = musica->time();
  for (int i = 0; i < 6; ++i) sessao_.Step(1.0 / 30);
  ASSERT_NE(m->somDePausa, nullptr);
  EXPECT_TRUE(m->somDePausa->isPlaying());  // the half-second chime, still sounding
  EXPECT_GT(m->somDePausa->time(), 0.1f);
  for (int i = 0; i < 9; ++i) sessao_.Step(1.0 / 30);
  EXPECT_EQ(musica->clip(), trilha);
  EXPECT_NEAR(musica->time(), t0, 1e-4f);
  m->PauseToggle();
  for (int i = 0; i < 15; ++i) sessao_.Step(1.0 / 30);
  EXPECT_GT(musica->time(), t0 + 0.2f);
}

TEST_F(PausaTest, AMenuDestroyedWhilePausedLeavesTimeAndSoundRunning) {
  Ate(MenuAtivo, 10.0);
  ASSERT_TRUE(MenuAtivo());
  game::MenuInGame* m = game::MenuInGame::menuInGame.get();
  m->PauseToggle();
  ASSERT_TRUE(game::MenuInGame::Pausado());
  ASSERT_LT(eng::Time::timeScale, 1e-3f);
  eng::Destroy(m->gameObject());
  sessao_.Step(1.0 / 30);
  EXPECT_FALSE(game::MenuInGame::pausado);
  EXPECT_EQ(eng::Time::timeScale, 1.0f);
  EXPECT_FALSE(eng::AudioListener::pause());
}

// The pause panel's vibration switch is there wherever the device itself buzzes: the phone
// builds and a phone's browser (touch and navigator.vibrate), not a desktop.
TEST_F(PausaTest, TheVibrationSwitchShowsWhereTheDeviceItselfVibrates) {
  Ate(MenuAtivo, 10.0);
  ASSERT_TRUE(MenuAtivo());
  game::MenuInGame* m = game::MenuInGame::menuInGame.get();
  m->PauseToggle();
  const struct {
    eng::RuntimePlatform plataforma;
    bool motor, mostra;
  } casos[] = {{eng::RuntimePlatform::LinuxPlayer, false, false},
               {eng::RuntimePlatform::Android, false, true},
               {eng::RuntimePlatform::IPhonePlayer, false, true},
               {eng::RuntimePlatform::LinuxPlayer, true, true}};
  for (const auto& c : casos) {
    eng::Application::SetPlatformOverride(c.plataforma);
    eng::Device::SetVibrationMotor(c.motor);
    sessao_.Step(1.0 / 30);
    const bool mostra = eng::GuiTest::ScreenPointOf("btVibrar").has_value();
    EXPECT_EQ(mostra, c.mostra) << static_cast<int>(c.plataforma) << " motor " << c.motor;
    if (!mostra || !c.motor) continue;
    // And it switches the option.
    const bool antes = game::Opcoes::GetOpcoes().GetVibrar();
    const eng::Vector2 p = *eng::GuiTest::ScreenPointOf("btVibrar");
    eng::Input::PushEvent({eng::InputEvent::PointerDown, 0, p, eng::KeyCode::None});
    eng::Input::PushEvent({eng::InputEvent::PointerUp, 0, p, eng::KeyCode::None});
    for (int i = 0; i < 3; ++i) sessao_.Step(1.0 / 30);
    EXPECT_NE(game::Opcoes::GetOpcoes().GetVibrar(), antes);
  }
  eng::Application::SetPlatformOverride(std::nullopt);
  eng::Device::SetVibrationMotor(false);
  m->PauseToggle();
}

}  // namespace
