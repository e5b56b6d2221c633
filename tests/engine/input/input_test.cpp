/*
 * Pushes raw pointer and key events, or plays a ScriptedInput script, and checks what Input
 * reports one frame at a time. A pushed event becomes visible only at the next Input::BeginFrame,
 * so each check follows the order push or Feed, BeginFrame, query. BeginFrame may also hold events
 * back for a later frame, which several tests here pin down. ScriptedInput::Feed takes the script
 * time and the screen size, and its output is read back through the same Input queries.
 */
#include <fstream>

#include "EngineFixture.h"
#include "engine/input/ScriptedInput.h"

using namespace eng;

namespace {
class InputTest : public testsupport::EngineTest {};
InputEvent Ptr(InputEvent::Type t, float x, float y) { return {t, 0, {x, y}, KeyCode::None}; }
InputEvent Key(InputEvent::Type t, KeyCode k) { return {t, 0, {}, k}; }
}  // namespace

TEST_F(InputTest, TouchPhasesAcrossFrames) {
  Input::PushEvent(Ptr(InputEvent::PointerDown, 100, 200));
  Input::BeginFrame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  // With no new event, the touch leaves Began and becomes Stationary, so each edge lasts a single
  // frame.
  Input::BeginFrame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  Input::PushEvent(Ptr(InputEvent::PointerMove, 130, 260));
  Input::BeginFrame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(30, 60));
  Input::PushEvent(Ptr(InputEvent::PointerUp, 130, 260));
  Input::BeginFrame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  // An ended touch stays listed for the frame of its release and is dropped by the next
  // BeginFrame.
  Input::BeginFrame();
  EXPECT_EQ(Input::touchCount(), 0);
}

// The four events spread over three frames: the pointer press alone, then its release with the
// Space press, then the Space release. Merging a press and its release into one frame would hide
// the tap from code that polls once per frame.
TEST_F(InputTest, PressAndReleaseInOneFrameAreSeenInTwo) {
  Input::PushEvent(Ptr(InputEvent::PointerDown, 10, 10));
  Input::PushEvent(Ptr(InputEvent::PointerUp, 10, 10));
  Input::PushEvent(Key(InputEvent::KeyDown, KeyCode::Space));
  Input::PushEvent(Key(InputEvent::KeyUp, KeyCode::Space));
  // Events keep their order: whatever follows a deferred edge waits with it.
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
  EXPECT_TRUE(Input::GetButtonDown("Jump"));
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
  EXPECT_FALSE(Input::GetKey(KeyCode::Space));
  // Only the Space release is left for the third frame.
  EXPECT_EQ(Input::FrameEvents().size(), 1u);
}

TEST_F(InputTest, AFlickWithinOneFrameKeepsWhereTheFingerWentDown) {
  // A slow frame can receive a whole swipe at once: down, moves and up.
  Input::PushEvent(Ptr(InputEvent::PointerDown, 300, 400));
  // These moves must wait along with the release. If they were applied in the frame of the press,
  // Began would already report (150, 402) and the start of the swipe would be lost.
  Input::PushEvent(Ptr(InputEvent::PointerMove, 220, 400));
  Input::PushEvent(Ptr(InputEvent::PointerMove, 150, 402));
  Input::PushEvent(Ptr(InputEvent::PointerUp, 150, 402));
  Input::BeginFrame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(300, 400)) << "the swipe starts where the finger went down";
  Input::BeginFrame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(150, 402));
  // The delta covers everything deferred since the Began frame: 150 - 300 = -150 and 402 - 400 =
  // 2.
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(-150, 2));
  Input::BeginFrame();
  EXPECT_EQ(Input::touchCount(), 0);
  // A move of a touch that began in an earlier frame is taken in the frame it arrives.
  Input::PushEvent(Ptr(InputEvent::PointerDown, 10, 10));
  Input::BeginFrame();
  Input::PushEvent(Ptr(InputEvent::PointerMove, 40, 10));
  Input::BeginFrame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(40, 10));
}

TEST_F(InputTest, NamedButtonsAndAxes) {
  struct Case {
    KeyCode key;
    const char* button;
    const char* axis;
    float value;
  };
  const Case cases[] = {
      {KeyCode::Escape, "Back", nullptr, 0},
      {KeyCode::Backspace, "Back", nullptr, 0},
      {KeyCode::JoystickB, "Back", nullptr, 0},
      {KeyCode::Return, "Jump", nullptr, 0},
      {KeyCode::LeftArrow, "Horizontal", "Horizontal", -1},
      {KeyCode::RightArrow, "Horizontal", "Horizontal", 1},
      {KeyCode::UpArrow, "Vertical", "Vertical", 1},
      {KeyCode::DownArrow, "Vertical", "Vertical", -1},
  };
  for (const Case& c : cases) {
    // Each case leaves its key held, so without the reset an arrow from one case would still count
    // in the axis of the next.
    Input::Reset();
    Input::PushEvent(Key(InputEvent::KeyDown, c.key));
    Input::BeginFrame();
    if (c.button) {
      EXPECT_TRUE(Input::GetButtonDown(c.button)) << KeyCodeName(c.key);
    }
    if (c.axis) {
      // The axis reaches its full value in the first frame, with no ramp.
      EXPECT_EQ(Input::GetAxis(c.axis), c.value) << KeyCodeName(c.key);
    }
    // A second frame without events separates the press edge, which is gone, from the held state,
    // which remains.
    Input::BeginFrame();
    if (c.button) {
      EXPECT_FALSE(Input::GetButtonDown(c.button));
      EXPECT_TRUE(Input::GetButton(c.button));
    }
  }
}

TEST_F(InputTest, ScriptFeedsTimedActions) {
  ScriptedInput s;
  std::string err;
  // Both a whole comment line and a trailing comment after an action must be accepted.
  ASSERT_TRUE(s.Parse("# a swipe and a key\n0.10 swipe left\n0.50 key Space  # jump\n", err)) << err;
  s.Feed(0.05, {720, 1280});
  Input::BeginFrame();
  EXPECT_EQ(Input::touchCount(), 0);
  s.Feed(0.10, {720, 1280});
  Input::BeginFrame();
  ASSERT_EQ(Input::touchCount(), 1);
  // A swipe starts at the centre of the size given to Feed: 720 / 2 = 360 and 1280 / 2 = 640.
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(360, 640));
  // Small steps let the swipe play out its moves and its release, with a BeginFrame after each
  // Feed.
  for (double t = 0.12; t < 0.3; t += 0.02) {
    s.Feed(t, {720, 1280});
    Input::BeginFrame();
  }
  EXPECT_EQ(Input::touchCount(), 0) << "the swipe has ended";
  s.Feed(0.5, {720, 1280});
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
  // The script names only the key; its release comes from a later Feed, after the frame that saw
  // the press.
  s.Feed(0.52, {720, 1280});
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
  EXPECT_TRUE(s.finished());
}

TEST_F(InputTest, ScriptDragsTurnsTheWheelAndPlugsAPad) {
  ScriptedInput s;
  std::string err;
  ASSERT_TRUE(
      s.Parse("0.0 drag 100 200 0 300 0.5\n0.7 wheel -2\n0.8 wheel 1 50 60\n0.9 pad connect\n"
              "1.0 pad disconnect\n",
              err))
      << err;
  float ultimoY = 0;
  bool moveu = false, soltou = false;
  Vector2 roda;
  int pads = 0;
  for (double t = 0; t < 1.05; t += 1.0 / 60) {
    s.Feed(t, {720, 1280});
    Input::BeginFrame();
    if (Input::touchCount() > 0) {
      const Touch& toque = Input::GetTouch(0);
      if (toque.phase == TouchPhase::Began) {
        EXPECT_EQ(toque.position, Vector2(100, 200));
      }
      if (toque.phase == TouchPhase::Moved) {
        // Began has already stored y = 200 in ultimoY, so each move must climb above the previous
        // position.
        EXPECT_GT(toque.position.y, ultimoY);
        moveu = true;
      }
      if (toque.phase == TouchPhase::Ended) {
        // The drag arguments are a start, an offset and a duration: (100, 200) + (0, 300) ends at
        // (100, 500).
        EXPECT_EQ(toque.position, Vector2(100, 500));
        EXPECT_NEAR(t, 0.52, 0.03);
        soltou = true;
      }
      ultimoY = toque.position.y;
    }
    roda += Input::mouseScrollDelta();
    // Only the second wheel action scrolls upwards, and it is the one that also gives a pointer
    // position.
    if (Input::mouseScrollDelta().y > 0) {
      EXPECT_EQ(Input::mousePosition(), Vector2(50, 60));
    }
    // Sampled strictly between the connect at 0.9 and the disconnect at 1.0.
    if (t > 0.9 && t < 0.99) pads = std::max(pads, Input::gamepadCount());
  }
  EXPECT_TRUE(moveu);
  EXPECT_TRUE(soltou);
  // Each wheel action must count in one frame only: -2 + 1 = -1.
  EXPECT_EQ(roda, Vector2(0, -1));
  EXPECT_EQ(pads, 1);
  EXPECT_EQ(Input::gamepadCount(), 0);
}

TEST_F(InputTest, MalformedScriptLinesAreNamed) {
  // Covers bad times, unknown names and wrong argument counts. "wheel 1 2" fails because a wheel
  // takes its amount alone or with both coordinates.
  const char* bad[] = {"abc tap 1 2",        "1.0 tap 1",     "1.0 fly",          "1.0 key Nope",
                       "1.0 swipe sideways", "1.0 tap 1 2 3", "-1 tap 1 2",       "1.0 drag 1 2 3",
                       "1.0 wheel",          "1.0 wheel 1 2", "1.0 pad sometimes"};
  for (const char* line : bad) {
    ScriptedInput s;
    std::string err;
    EXPECT_FALSE(s.Parse(std::string("0.1 tap 5 5\n") + line + "\n", err)) << line;
    EXPECT_NE(err.find("line 2"), std::string::npos) << err;
  }
}
