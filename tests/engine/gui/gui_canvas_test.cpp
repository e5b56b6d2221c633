/*
 * Places canvas elements and clicks a button, finding them in the recorded draw list. The canvas
 * test checks anchoring, scaling and hiding after whole frames. The click test feeds one scripted
 * line as input and counts how often the button fires.
 */
#include "GuiFixture.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/CanvasImage.h"
#include "engine/gui/CanvasText.h"
#include "engine/input/ScriptedInput.h"

using namespace eng;

class GuiCanvas : public GuiTestBase {};

TEST_F(GuiCanvas, ElementsAreAnchoredScaledAndHiddenWithTheirObject) {
  Screen::width = 1080;
  Screen::height = 1920;  // 1.5 x the reference
  GameObject* root = GameObject::Create("canvas");
  root->AddComponent<Canvas>();
  GameObject* go = GameObject::Create("moedas", root->transform());
  auto* t = go->AddComponent<CanvasText>();
  t->text = "123";
  t->SetAnchor({1, 1});  // top-right corner
  t->anchoredPosition = {-20, -30};
  t->sizeDelta = {200, 60};
  GameObject* arrow = GameObject::Create("seta", root->transform());
  auto* img = arrow->AddComponent<CanvasImage>();
  img->sizeDelta = {100, 50};
  img->anchoredPosition = {-200, 0};  // the tutorial slid it left
  Frames();
  const GuiDrawCommand* c = Find("123");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->kind, GuiDrawKind::CanvasText);
  // The 20 unit offset and the 200 unit width both scale: 1080 - 220 * 1.5 = 750.
  EXPECT_NEAR(c->rect.x, 1080 - (20 + 200) * 1.5f, 1e-3f);
  EXPECT_NEAR(c->rect.y, 30 * 1.5f, 1e-3f);
  EXPECT_NEAR(c->rect.height, 90.0f, 1e-3f);
  const GuiDrawCommand* a = Find("seta");
  ASSERT_NE(a, nullptr);
  // With no anchor set the image is placed from the screen centre, so -200 units become 300 pixels
  // left of 540.
  EXPECT_NEAR(a->rect.center().x, 540 - 300.0f, 1e-3f);
  EXPECT_NEAR(a->rect.center().y, 960.0f, 1e-3f);
  arrow->SetActive(false);
  Frames();
  EXPECT_EQ(Find("seta"), nullptr);
  root->SetActive(false);
  Frames();
  EXPECT_EQ(Find("123"), nullptr);
}

TEST_F(GuiCanvas, ScriptClickFindsControlsThroughTheDrawList) {
  int fired = 0;
  probe->body = [&] {
    if (GUI::Button(Rect(300, 600, 200, 100), "<b>Jogar</b>")) ++fired;
  };
  Frames();
  ScriptedInput script;
  std::string err;
  // The script names the plain text, although the button's label wraps it in bold tags.
  ASSERT_TRUE(script.Parse("0.0 click Jogar\n", err)) << err;
  script.Feed(0.0, {720, 1280});
  Frames(3);
  EXPECT_EQ(fired, 1);
  EXPECT_FALSE(GuiTest::Click("Sair"));
}
