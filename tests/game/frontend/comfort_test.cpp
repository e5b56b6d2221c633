// The accessibility page of the options and what its settings change: they are kept under
// their own preference key (the save record keeps its shape), keys are bound by pressing them
// (Escape cancels), reduced motion holds the menu camera still and drops the revive's white
// flash, and the larger text grows only as far as its box allows.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "MenuScreenFixture.h"
#include "ProgressionFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/gui/GUI.h"
#include "engine/gui/GuiSystem.h"
#include "engine/gui/GuiTesting.h"
#include "engine/gui/TextRenderer.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Draw2D.h"
#include "engine/services/PlayerPrefs.h"
#include "game/frontend/CameraNoMenu.h"
#include "game/frontend/GUIMenuOptions.h"
#include "game/frontend/GUIMenuPrincipal.h"
#include "game/localization/Textos.h"
#include "game/player/PlayerHUD.h"
#include "game/progression/Conforto.h"
#include "game/shared/GUIRects.h"

namespace {

using game::Conforto;
using K = eng::KeyCode;

// Fixture for tests that drive the real menus: clicks and key events go in through GuiTest and
// Input, then Frames lets the menus act on them. Results are read from Conforto, from the text
// scale in GUI and from the stored preferences.
class Comfort : public progtest::ProgressionTest {
 protected:
  void SetUp() override {
    ProgressionTest::SetUp();
    // The tests find labels by their English text, such as "Subtitles", so the language has to be
    // fixed before a menu is built.
    progtest::TelaDeMenuEmIngles();
  }
  void TearDown() override {
    ProgressionTest::TearDown();
    // The settings, the GUI rectangles and the 2D drawing are reached through static calls and
    // outlive the fixture. Without these resets a rebound key or reduced motion set in one test
    // would carry into the next.
    Conforto::Descartar();
    game::GUIRects::Reset();
    eng::Draw2D::Clear();
  }
  void Frames(int n) { eng::GuiTest::RunFrames(n, 1.0 / 60.0); }
  static bool Click(std::string_view k) { return eng::GuiTest::Click(k, 1); }
  // Queues the press and its release together. The menus react when frames run, so callers follow
  // this with Frames before checking.
  static void Tecla(K k) {
    eng::Input::PushEvent({eng::InputEvent::KeyDown, 0, {}, k});
    eng::Input::PushEvent({eng::InputEvent::KeyUp, 0, {}, k});
  }
  // The main menu with the options' accessibility page open.
  game::GUIMenuOptions* AbrirAcessibilidade() {
    menu = eng::GameObject::Create("MenuPrincipal")->AddComponent<game::GUIMenuPrincipal>();
    Frames(2);
    EXPECT_TRUE(Click("btAba"));
    // Twenty frames are a third of a second at 60 per second, left between the tab click and
    // looking for the options button.
    Frames(20);
    EXPECT_TRUE(Click("btOptions"));
    auto* op = menu->GetComponent<game::GUIMenuOptions>();
    EXPECT_TRUE(Click("btAcessibilidade"));
    // This label shows that the accessibility page itself is up. The checks here are EXPECT
    // because gtest's ASSERT cannot be used in a function that returns a value, so callers assert
    // on the returned pointer.
    EXPECT_NE(eng::GuiTest::Find("Subtitles"), nullptr);
    return op;
  }
  game::GUIMenuPrincipal* menu = nullptr;
};

TEST_F(Comfort, SettingsAreSavedBesideTheRecordWhichKeepsItsShape) {
  Perfil();
  auto chaves = [](const nlohmann::json& j) {
    std::set<std::string> s;
    for (auto it = j.begin(); it != j.end(); ++it) s.insert(it.key());
    return s;
  };
  // The baseline record is written before any setting changes, so the later comparison shows only
  // what the accessibility page did.
  Perfil().Salvar(true, false);
  const auto antes = nlohmann::json::parse(eng::PlayerPrefs::GetString(game::PlayerInfo::kChave));

  game::GUIMenuOptions* op = AbrirAcessibilidade();
  ASSERT_NE(op, nullptr);
  // The fields are set directly instead of dragging. The values are deliberately not just 0 and 1:
  // 0.6 and above must read as on and 0.2 as off.
  op->legendasSlider = 0.9f;
  op->movimentoReduzidoSlider = 1.0f;
  op->textoGrandeSlider = 0.7f;
  op->toqueUmaMaoSlider = 0.6f;
  op->vozesSlider = 0.2f;
  eng::Input::PushEvent({eng::InputEvent::PointerDown, 0, {30, 30}, K::None});
  eng::Input::PushEvent({eng::InputEvent::PointerUp, 0, {30, 30}, K::None});
  Frames(3);
  EXPECT_TRUE(Conforto::Get().legendas);
  EXPECT_TRUE(Conforto::Get().movimentoReduzido);
  EXPECT_TRUE(Conforto::Get().textoGrande);
  EXPECT_TRUE(Conforto::Get().toqueUmaMao);
  EXPECT_FALSE(Conforto::Get().vozes);
  EXPECT_FLOAT_EQ(eng::GUI::textScale, Conforto::kEscalaTextoGrande) << "the larger text applies at once";
  ASSERT_TRUE(Click("btTeclaPular"));
  // W differs from the default jump key, the up arrow, so the check below cannot pass unless the
  // binding really happened.
  Tecla(K::W);
  Frames(2);
  EXPECT_EQ(Conforto::Get().Tecla(game::AcaoDoTeclado::PULAR), K::W);

  // Back leaves the page, a second Back closes the menu and saves.
  ASSERT_TRUE(Click("btVoltar"));
  EXPECT_NE(eng::GuiTest::Find("btAcessibilidade"), nullptr);
  ASSERT_TRUE(Click("btVoltar"));
  EXPECT_FALSE(op->enabled());

  const auto depois = nlohmann::json::parse(eng::PlayerPrefs::GetString(game::PlayerInfo::kChave));
  EXPECT_EQ(chaves(depois), chaves(antes));
  EXPECT_EQ(chaves(depois["op"]), (std::set<std::string>{"v", "a", "i", "d", "m", "g"}));
  EXPECT_EQ(chaves(depois["op"]), chaves(antes["op"]));
  EXPECT_EQ(depois["op"], antes["op"]);
  // Searching the raw text also catches the name at a deeper level, which the key sets above do
  // not look into.
  EXPECT_EQ(eng::PlayerPrefs::GetString(game::PlayerInfo::kChave).find("subtitles"), std::string::npos);

  // A new start reads them back.
  game::PlayerInfo::Descartar();
  // Dropping the profile also puts the settings back to their defaults, so the values checked
  // after the next Perfil() must have come from storage.
  EXPECT_FALSE(Conforto::Get().legendas);
  EXPECT_FLOAT_EQ(eng::GUI::textScale, 1.0f);
  Perfil();
  const Conforto& c = Conforto::Get();
  EXPECT_TRUE(c.legendas && c.movimentoReduzido && c.textoGrande && c.toqueUmaMao);
  EXPECT_FALSE(c.vozes);
  EXPECT_EQ(c.Tecla(game::AcaoDoTeclado::PULAR), K::W);
  EXPECT_EQ(c.Tecla(game::AcaoDoTeclado::ESQUERDA), K::LeftArrow);
  EXPECT_FLOAT_EQ(eng::GUI::textScale, Conforto::kEscalaTextoGrande);
}

TEST_F(Comfort, EscapeCancelsABindingWithoutClosingAndMenuKeysAreRefused) {
  game::GUIMenuOptions* op = AbrirAcessibilidade();
  ASSERT_NE(op, nullptr);
  ASSERT_TRUE(Click("btTeclaEsquerda"));
  // Holds the index of the action waiting for a key: 0 is "left" here, and -1 means none is
  // waiting.
  EXPECT_EQ(op->acaoAguardandoTecla, 0);
  EXPECT_NE(eng::GuiTest::Find("Press a key (Esc cancels)"), nullptr);
  Tecla(K::Backspace);  // the menus' own key: refused, still waiting
  Frames(2);
  EXPECT_EQ(op->acaoAguardandoTecla, 0);
  Tecla(K::Escape);
  Frames(2);
  EXPECT_EQ(op->acaoAguardandoTecla, -1);
  EXPECT_TRUE(op->enabled()) << "the Escape that cancels does not also close";
  EXPECT_TRUE(op->paginaAcessibilidade);
  EXPECT_EQ(Conforto::Get().Tecla(game::AcaoDoTeclado::ESQUERDA), K::LeftArrow);

  // Binding the right arrow to "left" swaps: no key does two things.
  ASSERT_TRUE(Click("btTeclaEsquerda"));
  Tecla(K::RightArrow);
  Frames(2);
  EXPECT_EQ(Conforto::Get().Tecla(game::AcaoDoTeclado::ESQUERDA), K::RightArrow);
  EXPECT_EQ(Conforto::Get().Tecla(game::AcaoDoTeclado::DIREITA), K::LeftArrow);
}

TEST_F(Comfort, StoredValuesThatCannotBeUsedFallBackToTheDefaults) {
  // Each row is a stored text and what must come of it. A bad key name costs only its own entry,
  // so subtitles stay on in the "Banana" row. A stored clash with the left arrow falls back to the
  // default jump key, unlike a clash made in the menu, which swaps.
  struct Caso {
    const char* oque;
    const char* json;
    bool legendas;
    K pular;
  } casos[] = {
      {"not JSON", "{oops", false, K::UpArrow},
      {"wrong types", R"({"subtitles":1,"keys":{"jump":7}})", false, K::UpArrow},
      {"an unknown key name", R"({"subtitles":true,"keys":{"jump":"Banana"}})", true, K::UpArrow},
      {"a menu key", R"({"keys":{"jump":"Escape"}})", false, K::UpArrow},
      {"two actions on one key", R"({"keys":{"jump":"Left"}})", false, K::UpArrow},
      {"a good one", R"({"subtitles":true,"keys":{"jump":"Space"}})", true, K::Space},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.oque);
    eng::PlayerPrefs::SetString(Conforto::kChave, c.json);
    // Loading must start from the defaults, not from the settings in memory: the "Banana" row
    // leaves subtitles on, and the next row, which does not mention them, expects them off.
    Conforto::Carregar();
    EXPECT_EQ(Conforto::Get().legendas, c.legendas);
    EXPECT_EQ(Conforto::Get().Tecla(game::AcaoDoTeclado::PULAR), c.pular);
    EXPECT_EQ(Conforto::Get().Tecla(game::AcaoDoTeclado::ESQUERDA), K::LeftArrow);
  }
}

TEST_F(Comfort, ReducedMotionHoldsTheMenuCameraStill) {
  // The options opened and closed first: a closed submenu gives the camera back.
  ASSERT_NE(AbrirAcessibilidade(), nullptr);
  ASSERT_TRUE(Click("btVoltar"));
  ASSERT_TRUE(Click("btVoltar"));
  eng::Destroy(menu->gameObject());
  Frames(1);
  // The normal case runs first as a control: it proves the camera does drift, so stillness in the
  // reduced case means something.
  for (bool reduzido : {false, true}) {
    SCOPED_TRACE(reduzido ? "reduced" : "normal");
    Conforto::Get().movimentoReduzido = reduzido;
    eng::GameObject* g = eng::GameObject::Create("CameraMenu");
    g->AddComponent<eng::Camera>();
    g->AddComponent<game::CameraNoMenu>();
    Frames(1);
    // Taken after one frame, so any placing done on the first frame does not count as drift.
    const eng::Vector3 p0 = g->transform()->position();
    float maior = 0.0f;
    for (int i = 0; i < 60; ++i) {
      Frames(1);
      // Keeps the largest distance, not the last, because a drift that swings back to its start
      // would otherwise look like no movement.
      maior = std::max(maior, eng::Vector3::Distance(g->transform()->position(), p0));
    }
    if (reduzido)
      EXPECT_EQ(maior, 0.0f);
    else
      EXPECT_GT(maior, 1e-4f) << "the idle drift moves it";
    eng::Destroy(g);
    Frames(1);
  }
}

TEST_F(Comfort, ReducedMotionDropsTheReviveFlash) {
  for (bool reduzido : {false, true}) {
    SCOPED_TRACE(reduzido ? "reduced" : "normal");
    Conforto::Get().movimentoReduzido = reduzido;
    eng::GameObject* g = eng::GameObject::Create("HUD");
    auto* hud = g->AddComponent<game::PlayerHUD>();
    // Puts the HUD in the middle of a revive at full opacity without playing a run.
    hud->revivendo = true;
    hud->alfaRevivendo = 1.0f;
    Frames(1);
    bool flash = false;
    // The width limit ignores smaller uses of the same style, and the alpha limit leaves room for
    // some fading during the one frame that ran.
    for (const eng::GuiDrawCommand& c : eng::GuiTest::LastRepaint().commands())
      flash = flash || (c.style == "4x4branco" && c.rect.width >= 700 && c.alpha > 0.5f);
    EXPECT_EQ(flash, !reduzido);
    eng::Destroy(g);
    Frames(1);
  }
}

TEST_F(Comfort, LargerTextGrowsOnlyAsFarAsItsBoxAllows) {
  eng::TextSettings s;
  s.fontSize = 30;
  // Boxes are sized as multiples of this measured width, so the cases do not depend on the font's
  // exact metrics.
  const float largura = eng::TextRenderer::Measure("Settings", s).x;
  // The limits are font sizes. The full factor gives 30 * 1.25 = 37.5, hence 37.4 to 37.6. A box
  // 1.1 times the text's width allows about 33 by proportion, and the result must stay at or below
  // 32.5. A height of 0 does not hold back growth in the unwrapped rows.
  struct Caso {
    const char* oque;
    float w, h;
    bool quebra;
    float minimo, maximo;
  } casos[] = {
      {"room to spare: the whole factor", largura * 3, 0, false, 37.4f, 37.6f},
      {"a tight box: some of it", largura * 1.1f, 0, false, 30.0f, 32.5f},
      {"already too wide: as it was", largura * 0.8f, 0, false, 30.0f, 30.0f},
      {"wrapped text kept within the height", largura * 0.6f, 0.0f, true, 30.0f, 37.5f},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.oque);
    eng::TextSettings t = s;
    t.wordWrap = c.quebra;
    float h = c.h;
    if (c.quebra) h = eng::TextRenderer::Measure("Settings", t, c.w).y;  // exactly its wrapped height
    const float f = eng::TextRenderer::GrownFontSize("Settings", t, 1.25f, c.w, h);
    EXPECT_GE(f, c.minimo);
    EXPECT_LE(f, c.maximo);
    t.fontSize = f;
    // Text left at 30 is skipped because it may already be wider than its box, as in the 0.8 row:
    // it is not grown, but not shrunk to fit either.
    if (!c.quebra && f > 30.0f) {
      EXPECT_LE(eng::TextRenderer::Measure("Settings", t).x, c.w);
    }
    if (c.quebra) {
      EXPECT_LE(eng::TextRenderer::Measure("Settings", t, c.w).y, h) << "no taller than its box";
    }
  }
}

}  // namespace
