// The screens as the player sees them, headless: the loading screen's character wears what
// the player chose, and the screen adjustment says what to do.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/gui/GuiTesting.h"
#include "engine/services/Application.h"
#include "game/HeadlessSession.h"
#include "game/content/CenasDaFrente.h"
#include "game/localization/Textos.h"
#include "game/player/PlayerVisual.h"

namespace {

namespace fs = std::filesystem;

class Telas : public ::testing::Test {
 protected:
  void Abrir(game::GameOptions o = {}) {
    pasta_ = fs::temp_directory_path() /
             ("zan_telas_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
              std::to_string(::getpid()));
    fs::remove_all(pasta_);
    eng::Log::Clear();
    eng::Log::SetEcho(false);
    eng::Screen::width = 720;
    eng::Screen::height = 1280;
    eng::Application::SetSystemLanguageOverride(eng::SystemLanguage::English);
    ASSERT_TRUE(sessao_.Open(pasta_, 3, o));
  }
  void TearDown() override {
    sessao_.Close();
    eng::Application::ClearSystemLanguageOverride();
    fs::remove_all(pasta_);
  }
  void Quadros(int n) {
    for (int i = 0; i < n; ++i) sessao_.Step(1.0 / 30.0);
  }
  fs::path pasta_;
  game::HeadlessSession sessao_;
};

TEST_F(Telas, TheLoadingScreenShowsHimDressedAsThePlayerDressedHim) {
  Abrir();
  ASSERT_TRUE(sessao_.LoadScene(game::CenasDaFrente::kAnuncios));
  Quadros(3);
  game::PlayerVisual* pv = game::PlayerVisual::GetInstance();
  ASSERT_NE(pv, nullptr) << "nobody dresses the loading screen's character";
  ASSERT_TRUE(pv->cabeca);
  ASSERT_TRUE(pv->cobertura) << "the cap's shadow on the scalp without the cap";
  EXPECT_TRUE(pv->cobertura->activeInHierarchy());
  EXPECT_EQ(pv->cobertura->transform()->parent(), pv->cabeca.get());
  EXPECT_TRUE(pv->OculosVisiveis()) << "dark ovals over the eyes without the glasses";
}

TEST_F(Telas, TheScreenAdjustmentSaysWhatToDo) {
  game::GameOptions o;
  o.adjustScreen = true;
  Abrir(o);
  ASSERT_TRUE(sessao_.LoadScene(game::FirstScene()));
  Quadros(3);
  ASSERT_NE(eng::GuiTest::Find("btAjusteOk"), nullptr) << "not on the adjustment screen";
  const eng::GuiDrawCommand* msg =
      eng::GuiTest::Find(game::Textos::GetInstance().GetTexto(game::TextosEnum::AJUSTE_DE_TELA));
  ASSERT_NE(msg, nullptr) << "no instructions on the adjustment screen";
  EXPECT_NE(msg->text.find("Jump"), std::string::npos);
}

}  // namespace
