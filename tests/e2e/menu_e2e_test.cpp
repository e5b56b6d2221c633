// The game with its main menu, headless, played by an input script through the frame loop as
// the executable plays one: every submenu (rides and wardrobe too) opens and closes by clicking, the quit question
// can be answered no, a run starts from the menu, and a language chosen in the options shows
// in the menu's own texts.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/backend/FrameLoop.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/gui/GuiTesting.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/services/Application.h"
#include "engine/services/PlayerPrefs.h"
#include "game/HeadlessSession.h"
#include "game/frontend/CameraNoMenu.h"
#include "game/frontend/GUIMenuConquistas.h"
#include "game/frontend/GUIMenuPrincipal.h"
#include "game/frontend/SubMenuPrincipal.h"
#include "game/progression/GameInfo.h"
#include "game/progression/PlayerInfo.h"
#include "game/run/GameManager.h"
#include "game/shared/EstadoDaFrente.h"
#include "game/shared/GUIRects.h"

namespace {

namespace fs = std::filesystem;
// Thirty frames a second: the scripts leave at least 0.2 s, about six frames, between an input and
// the check that reads its effect.
constexpr double kDt = 1.0 / 30.0;

// Abrir loads the scene with an input script, Ate plays up to a chosen moment, and the test then
// checks the state the game is in. telas_ keeps growing across the Ate calls, so a test can
// compare the whole sequence of screens at its end.
class MenuE2E : public ::testing::Test {
 protected:
  // Returns void because the ASSERT macros inside leave the function with a plain return. The
  // process id in the folder name keeps test processes running side by side out of each other's
  // profile, and the language is forced to English because the tests look controls up by their
  // English texts.
  void Abrir(const char* nome, const std::string& roteiro, bool iniciarJa = false) {
    pasta_ = fs::temp_directory_path() / (std::string("zan_menu_e2e_") + nome + "_" + std::to_string(::getpid()));
    fs::remove_all(pasta_);
    fs::create_directories(pasta_);
    eng::Log::Clear();
    eng::Log::SetEcho(false);
    eng::Screen::width = 720;
    eng::Screen::height = 1280;
    eng::Application::SetSystemLanguageOverride(eng::SystemLanguage::English);
    std::string erro;
    ASSERT_TRUE(script_.Parse(roteiro, erro)) << erro;
    game::GameOptions o;
    o.startRun = iniciarJa;
    ASSERT_TRUE(sessao_.Open(pasta_, 7, o));
    ASSERT_TRUE(sessao_.LoadScene("Jogo"));
  }
  // The session closes before its data folder is deleted. The retry flag and the language override
  // are static, so the next test in this process would inherit them if they were not reset here.
  void TearDown() override {
    sessao_.Close();
    game::GameManager::SetTentarDeNovo(false);
    eng::Application::ClearSystemLanguageOverride();
    fs::remove_all(pasta_);
  }
  // Plays until `t` seconds, noting each screen the front end reports (repeats folded).
  void Ate(double t) {
    // The limit is a reading of the clock, not a duration: Ate(1.4) followed by Ate(3.6) plays 2.2
    // s more, and a time already passed plays nothing. The loop ends on the first frame at or
    // after it.
    while (eng::Time::unscaledTime < t) {
      eng::FrameLoop::Step(*sessao_.backend(), kDt, &script_);
      const std::string& tela = game::EstadoDaFrente::Get().screen;
      if (telas_.empty() || telas_.back() != tela) telas_.push_back(tela);
    }
  }
  // Takes a control's name as well as a visible text, as the "btAba" check shows.
  static bool NaTela(std::string_view texto) { return eng::GuiTest::Find(texto) != nullptr; }

  fs::path pasta_;
  game::HeadlessSession sessao_;
  eng::ScriptedInput script_;
  std::vector<std::string> telas_;
};

TEST_F(MenuE2E, EverySubmenuOpensAndClosesByClickingAndTheCharacterStartsARun) {
  Abrir("submenus",
        "1.5 click btAba\n"
        "2.2 click btStats\n"
        "2.6 click btVoltar\n"
        "3.0 click btConquistas\n"
        "3.4 wheel -4 360 640\n"
        "3.8 key Escape\n"
        "4.2 click btOptions\n"
        "4.6 click btVoltar\n"
        "5.0 click btTransportes\n"
        "5.6 click btVoltar\n"
        "6.2 click btVisual\n"
        "7.6 click btVoltar\n"  // once the camera has flown to the head
        "9.4 key Escape\n"
        "10.4 key Escape\n"
        "10.8 click sairBtNao\n"
        "11.2 click btJogar\n");
  // Just before the first click at 1.5, so the menu is still idle with its bar down.
  Ate(1.4);
  ASSERT_NE(game::MenuPrincipal::GetInstance(), nullptr);
  EXPECT_TRUE(NaTela("Touch Zandorinho to play"));
  EXPECT_EQ(game::EstadoDaFrente::Get().screen, "menu");
  Ate(3.6);
  auto* conquistas = game::MenuPrincipal::GetInstance()->GetComponent<game::GUIMenuConquistas>();
  ASSERT_NE(conquistas, nullptr);
  // The wheel turned at 3.4 and Escape comes at 3.8, so the list is still open here. Four notches
  // giving 240 means 60 units a notch.
  EXPECT_NEAR(conquistas->posicaoDoScroll.y, 240.0f, 1.0f) << "four wheel notches scroll the list";
  Ate(9.9);
  // GetInstance returns the base type, hence the cast. The pointer is good only while the menu
  // lives, so nothing reads it after btJogar is clicked at 11.2.
  auto* menu = dynamic_cast<game::GUIMenuPrincipal*>(game::MenuPrincipal::GetInstance());
  ASSERT_NE(menu, nullptr);
  EXPECT_FALSE(menu->menuVisivel) << "Back puts the bar away";
  EXPECT_FALSE(game::SubMenuPrincipal::AlgumAberto()) << "every submenu closed counts as closed";
  // With no submenu open the menu camera sways again.
  eng::Camera* cam = nullptr;
  for (eng::GameObject* g : eng::Engine::Get().Objects())
    if (!g->destroying() && g->GetComponent<game::CameraNoMenu>()) cam = g->GetComponent<eng::Camera>();
  ASSERT_NE(cam, nullptr);
  const eng::Vector3 antes = cam->transform()->position();
  // One frame stepped directly, so that the two positions compared are exactly one frame apart.
  eng::FrameLoop::Step(*sessao_.backend(), kDt, &script_);
  EXPECT_GT((cam->transform()->position() - antes).magnitude(), 1e-5f) << "the idle sway stopped";
  Ate(10.6);
  EXPECT_TRUE(menu->msgDeSair) << "Back with the bar away asks before quitting";
  EXPECT_TRUE(NaTela("Are you sure you want to quit?"));
  // Between the No at 10.8 and the click that starts the run at 11.2.
  Ate(11.0);
  EXPECT_FALSE(menu->msgDeSair);
  EXPECT_FALSE(eng::Application::quitRequested());
  Ate(12.4);
  game::GameManager* gm = game::GameManager::GetGameManager();
  ASSERT_NE(gm, nullptr);
  EXPECT_TRUE(gm->IniciouJogo());
  EXPECT_EQ(game::MenuPrincipal::GetInstance(), nullptr) << "the menu goes when the run starts";
  // Repeats are folded, so putting the bar away and asking the quit question add no entry: both
  // happen under the last "menu". The closing empty string is what is reported once the run has
  // begun.
  const std::vector<std::string> esperadas = {"menu", "stats", "menu", "achievements", "menu", "options",
                                              "menu", "rides", "menu", "visual",       "menu", ""};
  EXPECT_EQ(telas_, esperadas);
}

TEST_F(MenuE2E, LanguageChosenInTheOptionsShowsInTheMenuAndIsSaved) {
  Abrir("idioma",
        "1.5 click btAba\n"
        "2.2 click btOptions\n"
        "2.6 click btIdiomaProximo\n"
        "3.0 click btVoltar\n"
        "3.4 click btAba\n");
  // The options opened at 2.2 and the language changes at 2.6, so this still reads the English
  // title.
  Ate(2.5);
  EXPECT_TRUE(NaTela("Settings"));
  Ate(2.9);
  EXPECT_TRUE(NaTela("Configurações")) << "the options' own title switches at once";
  EXPECT_TRUE(NaTela("Português"));
  Ate(3.2);
  for (const char* t : {"Conquistas", "Montaria", "Status", "Visual"}) EXPECT_TRUE(NaTela(t)) << t;
  EXPECT_FALSE(NaTela("Achievements"));
  // Read while the session is still open, so the choice must be stored by now and not only on
  // closing.
  const std::string registro = eng::PlayerPrefs::GetString(game::PlayerInfo::kChave);
  EXPECT_NE(registro.find("\"i\":\"PORTUGUESE\""), std::string::npos) << registro;
  Ate(4.2);
  EXPECT_TRUE(NaTela("Toque no Zandorinho para jogar"));
}

TEST_F(MenuE2E, APluggedInPadMovesTheFocusAlongTheBarAndOpensTheFocusedSubmenu) {
  Abrir("gamepad",
        "1.0 pad connect\n"
        "1.4 key Right\n"
        "2.0 key JoystickA\n"
        "2.6 key JoystickB\n");
  Ate(1.2);
  EXPECT_TRUE(game::GameInfo::UtilizandoGamepad());
  // Right was pressed at 1.4 and btAba was never clicked, so the focus move alone has to raise the
  // bar.
  Ate(1.9);
  auto* menu = dynamic_cast<game::GUIMenuPrincipal*>(game::MenuPrincipal::GetInstance());
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(menu->menuVisivel) << "the bar comes up with the focus";
  const eng::GuiDrawCommand* stats = eng::GuiTest::Find("btStats");
  ASSERT_NE(stats, nullptr);
  EXPECT_EQ(stats->style, "botaoSelecionado");
  // JoystickA at 2.0 opens the focused submenu and JoystickB at 2.6 goes back, which gives the
  // three screens below.
  Ate(3.0);
  const std::vector<std::string> esperadas = {"menu", "stats", "menu"};
  EXPECT_EQ(telas_, esperadas);
}

TEST_F(MenuE2E, PlayAgainStartsTheRunAtOnceUnderTheFadeAndTheMenuLeavesTwoSecondsLater) {
  Abrir("retry", "", /*iniciarJa=*/true);
  // Early enough to catch the run and the menu object alive together; by 2.4 s the menu must be
  // gone.
  Ate(0.2);
  game::GameManager* gm = game::GameManager::GetGameManager();
  ASSERT_NE(gm, nullptr);
  EXPECT_TRUE(gm->IniciouJogo());
  ASSERT_NE(game::MenuPrincipal::GetInstance(), nullptr);
  EXPECT_FALSE(NaTela("btAba")) << "only the fading black is drawn";
  EXPECT_EQ(game::EstadoDaFrente::Get().screen, "");
  Ate(2.4);
  EXPECT_EQ(game::MenuPrincipal::GetInstance(), nullptr);
}

// The window resized under the idle screen: the layout follows at once, the character's play
// area sits over him in the middle of the new window, where a touch lands.
TEST_F(MenuE2E, AResizedWindowRebuildsTheLayoutAndThePlayAreaStaysOverTheCharacter) {
  Abrir("redimensionada", "");
  Ate(1.4);
  eng::Screen::width = 1100;
  eng::Screen::height = 960;
  eng::FrameLoop::Step(*sessao_.backend(), kDt, &script_);
  eng::FrameLoop::Step(*sessao_.backend(), kDt, &script_);
  const game::GUIRects* r = game::GUIRects::GetInstance();
  // The 720 by 1280 layout fits 1100 by 960 by height: 960 / 1280 = 0.75. It is then 540 wide, and
  // centring it leaves (1100 - 540) / 2 = 280 on the left.
  EXPECT_NEAR(r->matrix.m[0], 0.75f, 1e-4f);
  EXPECT_NEAR(r->matrix.m[12], 280.0f, 1e-2f);
  const auto jogar = eng::GuiTest::ScreenPointOf("btJogar");
  ASSERT_TRUE(jogar.has_value());
  // Half of the new width of 1100; the middle of the old window was at 360.
  EXPECT_NEAR(jogar->x, 550.0f, 1.0f) << "the play area stayed where the old window had it";
  eng::Screen::width = 720;  // as the other tests of this binary expect it
  eng::Screen::height = 1280;
}

}  // namespace
