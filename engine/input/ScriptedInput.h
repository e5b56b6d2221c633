#pragma once
// Timed input read from a text file (--script). One action per line, at a time in seconds of
// unscaled game-clock time since start ('#' starts a comment):
//
//   0.50 down 360 640        pointer (first touch) pressed at pixel x, y (origin bottom-left)
//   0.55 move 360 800        pointer moved
//   0.60 up 360 800          pointer released
//   1.00 tap 360 640         down, then up 0.05 s later
//   1.50 swipe left          a 150 px swipe from the screen centre over 0.1 s (left/right/up/down)
//   2.00 key Space           key pressed, released one frame later (names: Left, Right, Up,
//                            Down, Space, Return, Escape, Backspace, P, JoystickA, …)
//   2.00 keydown Left        key held …
//   2.40 keyup Left          … and released
//   3.00 click Jogar         the GUI control whose text or name is "Jogar" is tapped
//   3.50 wheel -2            the mouse wheel turned 2 notches toward the player (content
//                            moves up); scrolls what is under the pointer
//   3.60 wheel 1 360 640     … with the pointer moved to pixel x, y first
//   4.00 drag 360 400 0 300 0.5   pressed at x, y, dragged by dx, dy over 0.5 s, released
//   4.50 pad connect         a game controller is plugged in ("pad disconnect": pulled out)
//   4.00 app-pause           the OS takes the game away (focus lost, minimised)
//   5.00 app-resume          … and gives it back
//   9.00 quit                ends the program
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/Input.h"

namespace eng {

class ScriptedInput {
 public:
  struct Action {
    double time = 0;
    enum Kind {
      Down,
      Move,
      Up,
      Key,
      KeyDownOnly,
      KeyUpOnly,
      Click,
      AppPause,
      AppResume,
      Quit,
      Wheel,
      Pad,
      Drag
    } kind = Down;
    Vector2 position;
    KeyCode key = KeyCode::None;
    float amount = 0;     // wheel notches; pads connected (1) or not (0)
    Vector2 delta;        // a drag's way
    double duration = 0;  // a drag's time
    std::string text;
    int line = 0;
  };

  // Parses a script; on a malformed line returns false with `error` naming the line.
  bool Parse(const std::string& text, std::string& error);
  bool LoadFile(const std::string& path, std::string& error);

  // Pushes the actions due by `now` into Input; `screen` is the screen size in pixels.
  void Feed(double now, Vector2 screen);
  bool finished() const { return next_ >= actions_.size() && pendingKeyUps_.empty() && drags_.empty(); }
  bool quitRequested() const { return quit_; }
  const std::vector<Action>& actions() const { return actions_; }

  // Locates a GUI control by its text or name, in screen pixels (set by the GUI module).
  using ControlLocator = std::function<std::optional<Vector2>(const std::string&)>;
  static void SetControlLocator(ControlLocator f);

 private:
  struct ActiveDrag {
    Action a;
    int64_t steps = 1;  // moves along the way
    int64_t next = 1;   // the next move; steps + 1 is the release
    double TimeOf(int64_t i) const;
  };
  void Push(const Action& a, Vector2 centre);
  std::vector<Action> actions_;
  std::vector<ActiveDrag> drags_;
  size_t next_ = 0;
  std::vector<KeyCode> pendingKeyUps_;
  bool quit_ = false;
};

}  // namespace eng
