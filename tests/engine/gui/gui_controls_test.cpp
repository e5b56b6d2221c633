#include <vector>

#include "GuiFixture.h"
#include "engine/core/Log.h"

using namespace eng;

class GuiControls : public GuiTestBase {};

TEST_F(GuiControls, ButtonFiresOnceOnReleaseInsideOnly) {
  int fired = 0;
  probe->body = [&] {
    if (GUI::Button(Rect(100, 100, 200, 80), "Jogar")) ++fired;
  };
  Frames();
  // Press and release inside: exactly one press, on the release frame.
  Down(150, 130);
  Frames();
  EXPECT_EQ(fired, 0) << "a press alone must not fire";
  Up(160, 140);
  Frames(3);
  EXPECT_EQ(fired, 1);
  // Press inside, slide out, release outside: nothing.
  Down(150, 130);
  Move(500, 600);
  Frames();
  Up(500, 600);
  Frames(2);
  EXPECT_EQ(fired, 1);
  // Press outside, release inside: nothing either.
  Down(500, 600);
  Frames();
  Up(150, 130);
  Frames(2);
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(GUIUtility::hotControl, 0);
}

TEST_F(GuiControls, DisabledButtonAndTopmostComponentTakeTheTouch) {
  int under = 0, over = 0;
  bool enabled = false;
  probe->body = [&] {
    GUI::enabled = enabled;
    if (GUI::Button(Rect(0, 0, 300, 300), "A")) ++under;
  };
  auto* top = GameObject::Create("top")->AddComponent<GuiProbe>();
  top->body = [&] {
    GUI::depth = -1;  // on top
    if (GUI::Button(Rect(0, 0, 300, 300), "B")) ++over;
  };
  Frames();
  EXPECT_TRUE(GuiTest::Click("A"));
  EXPECT_EQ(under, 0) << "a disabled button under another must stay silent";
  EXPECT_EQ(over, 1);
  top->gameObject()->SetActive(false);
  enabled = false;
  Frames();
  GuiTest::Click("A");
  EXPECT_EQ(under, 0) << "disabled";
  enabled = true;
  Frames();
  GuiTest::Click("A");
  EXPECT_EQ(under, 1);
}

TEST_F(GuiControls, GroupsOffsetAndClipTheirContent) {
  int fired = 0;
  probe->body = [&] {
    GUI::BeginGroup(Rect(100, 200, 300, 100));
    GUI::BeginGroup(Rect(10, 20, 200, 50));
    GUI::Label(Rect(5, 5, 50, 20), "inner");
    if (GUI::Button(Rect(150, 0, 200, 50), "half")) ++fired;  // half outside the inner group
    GUI::EndGroup();
    GUI::EndGroup();
  };
  Frames();
  const GuiDrawCommand* inner = Find("inner");
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(inner->rect, Rect(115, 225, 50, 20));
  EXPECT_EQ(inner->clip, Rect(110, 220, 200, 50));
  const GuiDrawCommand* half = Find("half");
  ASSERT_NE(half, nullptr);
  EXPECT_EQ(half->Visible(), Rect(260, 220, 50, 50));
  // A touch on the clipped-away part of the button does nothing; on the visible part it fires.
  Down(400, 240);
  Frames();
  Up(400, 240);
  Frames(2);
  EXPECT_EQ(fired, 0);
  ASSERT_TRUE(GuiTest::Click("half"));
  EXPECT_EQ(fired, 1);
}

TEST_F(GuiControls, ScrollViewScrollsByDragClampsAndClips) {
  Vector2 scroll;
  int rowFired = -1;
  probe->body = [&] {
    scroll = GUI::BeginScrollView(Rect(100, 100, 400, 300), scroll, Rect(0, 0, 380, 1000));
    for (int i = 0; i < 10; ++i) {
      GUI::PushID(i);
      if (GUI::Button(Rect(0, i * 100.0f, 380, 90), "row " + std::to_string(i))) rowFired = i;
      GUI::PopID();
    }
    GUI::EndScrollView();
  };
  Frames();
  EXPECT_EQ(Find("row 0")->clip, Rect(100, 100, 400, 300));
  EXPECT_EQ(Find("row 5")->Visible().height, 0.0f) << "row 5 starts below the view";
  // Drag up by 250 px: the content follows the finger and the row under it does not fire.
  Down(300, 350);
  Frames();
  Move(300, 250);
  Frames();
  Move(300, 100);
  Frames();
  Up(300, 100);
  Frames(2);
  EXPECT_FLOAT_EQ(scroll.y, 250.0f);
  EXPECT_EQ(rowFired, -1);
  EXPECT_EQ(Find("row 3")->rect.y, 100 + 300 - 250.0f);
  // A tap on a visible row still clicks it.
  ASSERT_TRUE(GuiTest::Click("row 4"));
  EXPECT_EQ(rowFired, 4);
  // Scrolling past the end stops at content height minus view height.
  scroll.y = 5000;
  Frames();
  EXPECT_FLOAT_EQ(scroll.y, 700.0f);
  scroll.y = -40;
  Frames();
  EXPECT_FLOAT_EQ(scroll.y, 0.0f);
}

TEST_F(GuiControls, SliderFollowsThePointerAndDrawsItsStyles) {
  float value = 0.25f;
  GUIStyle bg("bgTeste"), on("thumbOn"), off("thumbOff");
  probe->body = [&] {
    value = GUI::HorizontalSlider(Rect(100, 100, 220, 20), value, 0, 1, bg, value > 0.5f ? on : off);
  };
  Frames();
  auto thumb = [&] {
    for (const GuiDrawCommand& c : GuiTest::LastRepaint().commands())
      if (c.kind == GuiDrawKind::SliderThumb) return c;
    return GuiDrawCommand{};
  };
  EXPECT_EQ(thumb().style, "thumbOff");
  EXPECT_EQ(thumb().rect.x, 100 + 0.25f * 200);  // the thumb is as wide as the slider is tall
  // Press at the far right end: value 1; drag to the left end: 0; values stay in range.
  Down(315, 110);
  Frames();
  EXPECT_FLOAT_EQ(value, 1.0f);
  EXPECT_EQ(thumb().style, "thumbOn");
  Move(0, 110);
  Frames();
  EXPECT_FLOAT_EQ(value, 0.0f);
  Move(210, 110);  // the middle: thumb centre at x 210
  Up(210, 110);
  Frames(2);
  EXPECT_NEAR(value, 0.5f, 1e-5f);
  // A reversed range maps left to its first value.
  float rev = 0;
  probe->body = [&] { rev = GUI::HorizontalSlider(Rect(0, 0, 110, 10), rev, 10, 0); };
  Frames();
  Down(5, 5);
  Frames();
  EXPECT_FLOAT_EQ(rev, 10.0f);
}

TEST_F(GuiControls, MatrixMapsPointerPositionsBackIntoGuiSpace) {
  // The layout's fit of 720x1280 onto 1080x1920, shrunk by 0.9 about the centre.
  Screen::width = 1080;
  Screen::height = 1920;
  Matrix4x4 m = Matrix4x4::TRS({54, 96, 0}, Quaternion::identity(), {1.35f, 1.35f, 1});
  Vector2 seen;
  int fired = 0;
  probe->body = [&] {
    GUI::matrix = m;
    if (Event::current().type == EventType::MouseDown) seen = Event::current().mousePosition;
    GUI::BeginGroup(Rect(100, 100, 400, 400));
    if (GUI::Button(Rect(50, 50, 100, 100), "ok")) ++fired;
    GUI::EndGroup();
  };
  Frames();
  const GuiDrawCommand* ok = Find("ok");
  ASSERT_NE(ok, nullptr);
  EXPECT_NEAR(ok->rect.x, 54 + 150 * 1.35f, 1e-3f);
  EXPECT_NEAR(ok->rect.width, 135.0f, 1e-3f);
  // Screen pixel (54 + 200*1.35, 96 + 200*1.35) top-left is GUI point (200, 200).
  Input::PushEvent({InputEvent::PointerDown, 0, {54 + 200 * 1.35f, 1920 - (96 + 200 * 1.35f)}, KeyCode::None});
  Frames();
  EXPECT_NEAR(seen.x, 200.0f, 1e-3f);
  EXPECT_NEAR(seen.y, 200.0f, 1e-3f);
  Input::PushEvent({InputEvent::PointerUp, 0, {54 + 200 * 1.35f, 1920 - (96 + 200 * 1.35f)}, KeyCode::None});
  Frames(2);
  EXPECT_EQ(fired, 1);
}

TEST_F(GuiControls, IdsInLoopsStayDistinct) {
  std::vector<int> ids;
  int fired = -1;
  probe->body = [&] {
    ids.clear();
    for (int i = 0; i < 3; ++i) {
      GUI::PushID(i);
      ids.push_back(GUIUtility::GetControlID(FocusType::Passive, Rect(0, 0, 100, 100)));
      GUI::PopID();
    }
    // The same control twice in one place still gets two ids.
    ids.push_back(GUIUtility::GetControlID(FocusType::Passive, Rect(0, 0, 100, 100)));
    ids.push_back(GUIUtility::GetControlID(FocusType::Passive, Rect(0, 0, 100, 100)));
    for (int i = 0; i < 4; ++i) {
      GUI::SetNextControlName("bt" + std::to_string(i));
      if (GUI::Button(Rect(200, 100.0f + i * 100, 200, 90), "same")) fired = i;
    }
  };
  Frames();
  std::vector<int> sorted = ids;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "duplicate control ids";
  std::vector<int> first = ids;
  Frames();
  EXPECT_EQ(ids, first) << "ids must be stable from pass to pass";
  ASSERT_TRUE(GuiTest::Click("bt2"));
  EXPECT_EQ(fired, 2);
}

TEST_F(GuiControls, RepeatButtonToggleAndFocus) {
  int held = 0;
  bool on = false;
  probe->body = [&] {
    if (GUI::RepeatButton(Rect(0, 0, 100, 100), "hold")) ++held;
    on = GUI::Toggle(Rect(0, 200, 100, 50), on, "som");
    GUI::SetNextControlName("btEquipar");
    GUI::Button(Rect(0, 300, 100, 50), "Vestir");
    if (GUI::GetNameOfFocusedControl().empty()) GUI::FocusControl("btEquipar");
  };
  Frames();
  Down(50, 50);
  Frames(3);
  EXPECT_GE(held, 3) << "true in every pass while held";
  int whileHeld = held;
  Up(50, 50);
  Frames(2);
  EXPECT_LE(held, whileHeld + 1);
  GuiTest::Click("som");
  EXPECT_TRUE(on);
  GuiTest::Click("som");
  EXPECT_FALSE(on);
  Frames();
  EXPECT_EQ(GUI::GetNameOfFocusedControl(), "btEquipar");
}

TEST_F(GuiControls, OnlyTheRepaintRecordsAndUnbalancedGroupsAreReported) {
  int repaints = 0, passes = 0;
  probe->body = [&] {
    ++passes;
    if (Event::current().type == EventType::Repaint) ++repaints;
    GUI::Box(Rect(0, 0, 10, 10), "box");
    GUI::BeginGroup(Rect(0, 0, 10, 10));  // never closed
  };
  Log::Clear();
  Down(5, 5);
  Frames();
  EXPECT_EQ(passes, 2) << "one pass for the press, one repaint";
  EXPECT_EQ(repaints, 1);
  EXPECT_EQ(GuiTest::LastRepaint().size(), 2u);
  EXPECT_TRUE(Log::Contains("every Begin needs its End"));
}

TEST_F(GuiControls, ContentScrolledOutOfSightDrawsNothing) {
  probe->body = [&] {
    GUI::BeginGroup(Rect(0, 0, 200, 100));
    GUI::BeginGroup(Rect(0, 300, 200, 100));  // wholly below its parent
    GUI::Label(Rect(0, 0, 200, 100), "hidden");
    GUI::Box(Rect(0, 0, 200, 100), "");
    GUI::EndGroup();
    GUI::EndGroup();
  };
  Input::BeginFrame();
  Engine::Get().Frame(1.0 / 60, 1.0);
  // An empty scissor reads as "no clipping" to the renderer, so nothing may reach it.
  EXPECT_TRUE(Draw2D::vertices().empty());
  ASSERT_NE(Find("hidden"), nullptr);
  EXPECT_EQ(Find("hidden")->Visible().height, 0.0f);
}
