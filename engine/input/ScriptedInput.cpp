/*
 * Plays a text script as if a player were at the controls. Parse turns the lines into actions
 * sorted by time, and Feed, called with an advancing clock, hands the due ones to Push, which
 * sends them through Input::PushEvent or straight to Application and the gamepad count. Drags are
 * the exception to one action, one moment: Push only starts them, and later Feed calls produce
 * their moves and release. Queued events reach the game at the next Input::BeginFrame, which also
 * spreads a press and release pushed together over two frames.
 */
#include "engine/input/ScriptedInput.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/services/Application.h"
#include "engine/services/AtomicFile.h"

namespace eng {

namespace {
// A function-local static is built on first use, so the locator can be set during static
// initialisation of another module. It is shared by all ScriptedInput objects.
ScriptedInput::ControlLocator& Locator() {
  static ScriptedInput::ControlLocator f;
  return f;
}
}  // namespace

namespace {
// Ten million seconds is four months; pixels lie within twice the largest window.
constexpr double kMaxTime = 1e7;
constexpr double kMaxPixel = 16384;
constexpr double kMaxNotches = 100;
// A drag moves about every 1/30 s; a frame that lags far behind gets only the last few moves.
constexpr double kDragMovesPerSecond = 30.0;
constexpr int kMaxDragMovesPerFeed = 8;
// No script is anywhere near this long; /dev/zero or a huge file is refused, not read forever.
constexpr std::uintmax_t kMaxScriptBytes = 16u << 20;

// A whole word that is a finite number ("nan", "inf", "1e999" and "3x" are not).
bool ReadNumber(const std::string& word, double& out) {
  if (word.empty()) return false;
  // strtod sets errno on a range error but does not clear it, so an old ERANGE would otherwise
  // reject a good number.
  errno = 0;
  char* end = nullptr;
  out = std::strtod(word.c_str(), &end);
  return end && *end == '\0' && errno != ERANGE && std::isfinite(out);
}
}  // namespace

void ScriptedInput::SetControlLocator(ControlLocator f) { Locator() = std::move(f); }

// Replaces any earlier script and starts from its beginning. After a false return, actions_ still
// holds the lines before the bad one, unsorted, so the result should not be fed.
bool ScriptedInput::Parse(const std::string& text, std::string& error) {
  actions_.clear();
  drags_.clear();
  next_ = 0;
  std::istringstream in(text);
  std::string raw;
  int lineNo = 0;
  // Returns false so that callers can write return fail(...), and quotes the raw line, comment
  // included.
  auto fail = [&](const std::string& why) {
    error = "script line " + std::to_string(lineNo) + ": " + why + ": \"" + raw + "\"";
    return false;
  };
  while (std::getline(in, raw)) {
    ++lineNo;
    // Without a '#' find gives npos and the whole line is kept. The cut comes before the verb is
    // known, so a click text cannot contain '#'.
    std::string line = raw.substr(0, raw.find('#'));
    std::istringstream ls(line);
    std::string word;
    // Blank and comment-only lines are skipped but have been counted, so error messages match the
    // line numbers in the file.
    if (!(ls >> word)) continue;
    Action a;
    a.line = lineNo;
    if (!ReadNumber(word, a.time) || a.time < 0 || a.time > kMaxTime)
      return fail("the time must be a number of seconds from 0 to 10000000");
    std::string verb;
    if (!(ls >> verb)) return fail("missing action");
    auto readXY = [&]() -> bool {
      std::string sx, sy;
      double x = 0, y = 0;
      if (!(ls >> sx >> sy) || !ReadNumber(sx, x) || !ReadNumber(sy, y)) return false;
      if (std::fabs(x) > kMaxPixel || std::fabs(y) > kMaxPixel) return false;
      a.position = {static_cast<float>(x), static_cast<float>(y)};
      return true;
    };
    if (verb == "down" || verb == "move" || verb == "up" || verb == "tap") {
      if (!readXY()) return fail("expected two pixel coordinates from -16384 to 16384");
      if (verb == "tap") {
        a.kind = Action::Down;
        actions_.push_back(a);
        // One line becomes two actions: a tap at 1.00 is Down at 1.00 and Up at 1.05, at the same
        // position.
        a.time += 0.05;
        a.kind = Action::Up;
      } else {
        a.kind = verb == "down" ? Action::Down : verb == "move" ? Action::Move : Action::Up;
      }
      actions_.push_back(a);
    } else if (verb == "swipe") {
      std::string dir;
      ls >> dir;
      Vector2 d;
      if (dir == "left")
        d = {-150, 0};
      else if (dir == "right")
        d = {150, 0};
      else if (dir == "up")
        d = {0, 150};
      else if (dir == "down")
        d = {0, -150};
      else
        return fail("swipe needs left, right, up or down");
      // Positions are filled in relative to the screen centre when fed (text holds the direction).
      a.kind = Action::Down;
      // The marker by which Push knows to add the screen centre. The moves and the release are
      // copies of this action and carry it too.
      a.text = "swipe";
      a.position = {0, 0};
      actions_.push_back(a);
      // For a swipe right at 1.50 the moves come at 1.533, 1.566 and 1.599 with offsets of 50, 100
      // and 150 px; the release follows at 1.62.
      for (int i = 1; i <= 3; ++i) {
        Action m = a;
        m.kind = Action::Move;
        m.time = a.time + 0.033 * i;
        m.position = d * (i / 3.0f);
        actions_.push_back(m);
      }
      Action u = a;
      u.kind = Action::Up;
      u.time = a.time + 0.12;
      u.position = d;
      actions_.push_back(u);
    } else if (verb == "key" || verb == "keydown" || verb == "keyup") {
      std::string name;
      if (!(ls >> name)) return fail("missing key name");
      a.key = KeyCodeFromName(name);
      if (a.key == KeyCode::None) return fail("unknown key \"" + name + "\"");
      a.kind = verb == "key" ? Action::Key : verb == "keydown" ? Action::KeyDownOnly : Action::KeyUpOnly;
      actions_.push_back(a);
    } else if (verb == "click") {
      std::string rest;
      // Takes the rest of the line rather than one word, so a control's text may contain spaces.
      std::getline(ls, rest);
      rest.erase(0, rest.find_first_not_of(" \t"));
      while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t' || rest.back() == '\r')) rest.pop_back();
      // Trimming is done by now, so quotes preserve spaces at the ends of the text. Only one outer
      // pair is removed.
      if (rest.size() >= 2 && rest.front() == '"' && rest.back() == '"') rest = rest.substr(1, rest.size() - 2);
      if (rest.empty()) return fail("click needs a control's text or name");
      a.kind = Action::Click;
      a.text = rest;
      actions_.push_back(a);
    } else if (verb == "wheel") {
      std::string n;
      double notches = 0;
      if (!(ls >> n) || !ReadNumber(n, notches) || std::fabs(notches) > kMaxNotches)
        return fail("wheel needs a number of notches from -100 to 100");
      a.amount = static_cast<float>(notches);
      a.kind = Action::Wheel;
      // Any non-empty text tells Push to scroll at the current pointer position; it is cleared
      // below when the line gives coordinates.
      a.text = "here";  // where the pointer already is
      std::string sx;
      if (ls >> sx) {
        std::string sy;
        double x = 0, y = 0;
        if (!(ls >> sy) || !ReadNumber(sx, x) || !ReadNumber(sy, y) || std::fabs(x) > kMaxPixel ||
            std::fabs(y) > kMaxPixel)
          return fail("wheel takes a position as two pixel coordinates from -16384 to 16384");
        a.position = {static_cast<float>(x), static_cast<float>(y)};
        a.text.clear();
      } else {
        ls.clear();
      }
      actions_.push_back(a);
    } else if (verb == "drag") {
      if (!readXY()) return fail("drag needs x y dx dy and a duration; x and y from -16384 to 16384");
      std::string sdx, sdy, sdur;
      double dx = 0, dy = 0, dur = 0;
      if (!(ls >> sdx >> sdy >> sdur) || !ReadNumber(sdx, dx) || !ReadNumber(sdy, dy) || !ReadNumber(sdur, dur))
        return fail("drag needs x y dx dy and a duration in seconds");
      // Checks the end point, not dx and dy themselves: from x 16000 a dx of 300 passes and 400
      // does not.
      if (std::fabs(a.position.x + dx) > kMaxPixel || std::fabs(a.position.y + dy) > kMaxPixel)
        return fail("a drag must end within -16384 to 16384 pixels");
      if (dur < 0 || dur > kMaxTime) return fail("a drag lasts from 0 to 10000000 seconds");
      // One action; its moves are made as the clock reaches them (a long drag holds no list).
      a.kind = Action::Drag;
      a.delta = {static_cast<float>(dx), static_cast<float>(dy)};
      a.duration = dur;
      actions_.push_back(a);
    } else if (verb == "pad") {
      std::string what;
      ls >> what;
      if (what != "connect" && what != "disconnect") return fail("pad needs connect or disconnect");
      a.kind = Action::Pad;
      a.amount = what == "connect" ? 1.0f : 0.0f;
      actions_.push_back(a);
    } else if (verb == "app-pause" || verb == "app-resume") {
      a.kind = verb == "app-pause" ? Action::AppPause : Action::AppResume;
      actions_.push_back(a);
    } else if (verb == "quit") {
      a.kind = Action::Quit;
      actions_.push_back(a);
    } else {
      return fail("unknown action \"" + verb + "\"");
    }
    std::string extra;
    // The action has taken its words by now, so anything left is a mistake, as in "9.00 quit now".
    // A carriage return counts as white space and passes.
    if (verb != "click" && (ls >> extra)) return fail("unexpected text after the action");
  }
  // Lines may stand in any order, and the later parts of a tap or swipe may fall behind the next
  // line's time. Stability keeps actions of equal time in file order, so a down stays ahead of an
  // up written after it.
  std::stable_sort(actions_.begin(), actions_.end(), [](const Action& x, const Action& y) { return x.time < y.time; });
  return true;
}

bool ScriptedInput::LoadFile(const std::string& path, std::string& error) {
  std::string text;
  if (!ReadRegularFile(path, kMaxScriptBytes, text, error)) {
    error = "script \"" + path + "\": " + error;
    return false;
  }
  return Parse(text, error);
}

// Moves 1 to steps are spread evenly over the duration, and the release comes 0.02 s after the
// last. A drag at 4.00 lasting 0.5 s has 15 steps: move 3 is due at 4.10, move 15 at 4.50, the
// release at 4.52.
double ScriptedInput::ActiveDrag::TimeOf(int64_t i) const {
  if (i > steps) return a.time + a.duration + 0.02;
  return a.time + a.duration * static_cast<double>(i) / static_cast<double>(steps);
}

void ScriptedInput::Feed(double now, Vector2 screen) {
  // These keys went down in the previous Feed; their releases go out before anything new, so the
  // same key can be pressed again in this call.
  for (KeyCode k : pendingKeyUps_) Input::PushEvent({InputEvent::KeyUp, 0, {}, k});
  pendingKeyUps_.clear();
  const Vector2 centre = screen * 0.5f;
  // The small margin keeps rounding in the clock from putting off an action until the next frame.
  const double due = now + 1e-9;
  for (;;) {
    // The earliest of the next scripted line and the drags under way, in time order.
    ActiveDrag* drag = nullptr;
    for (ActiveDrag& d : drags_)
      if (d.TimeOf(d.next) <= due && (!drag || d.TimeOf(d.next) < drag->TimeOf(drag->next))) drag = &d;
    const bool line = next_ < actions_.size() && actions_[next_].time <= due;
    // At equal times the scripted line goes before the drag's next event.
    if (line && (!drag || actions_[next_].time <= drag->TimeOf(drag->next))) {
      // Push may add to drags_ and move its storage, which would leave the drag pointer dangling,
      // so the loop starts over and picks again.
      Push(actions_[next_++], centre);
      continue;
    }
    if (!drag) break;
    ActiveDrag& d = *drag;
    if (d.next <= d.steps) {
      // Moves a lagging frame missed are dropped but for the last few: the way still ends where it should.
      const double done = d.a.duration > 0 ? (now - d.a.time) / d.a.duration : 1.0;
      const int64_t reached =
          std::clamp<int64_t>(static_cast<int64_t>(done * static_cast<double>(d.steps)), 0, d.steps);
      // Example with 300 steps over 10 s: if the clock jumps from the start to 5 s, reached is 150
      // and next goes from 1 to 143, so the eight moves 143 to 150 are sent. Smaller gaps skip
      // nothing.
      if (reached - d.next + 1 > kMaxDragMovesPerFeed) d.next = reached - kMaxDragMovesPerFeed + 1;
      // Reaches exactly 1 on the last move, which therefore lands on the end point. Push
      // guarantees at least one step, so this never divides by zero.
      const float f = static_cast<float>(static_cast<double>(d.next) / static_cast<double>(d.steps));
      Input::PushEvent({InputEvent::PointerMove, 0, d.a.position + d.a.delta * f, KeyCode::None});
      ++d.next;
      continue;
    }
    Input::PushEvent({InputEvent::PointerUp, 0, d.a.position + d.a.delta, KeyCode::None});
    // The pointer's offset from the start of the vector gives the index to erase. Neither drag nor
    // d may be used after this.
    drags_.erase(drags_.begin() + (drag - drags_.data()));
  }
}

void ScriptedInput::Push(const Action& a, Vector2 centre) {
  {
    // On a 720 by 1280 screen the centre is (360, 640), so a swipe left ends at (210, 640). The
    // centre is taken at feed time and follows a resized screen.
    Vector2 pos = a.text == "swipe" ? centre + a.position : a.position;
    switch (a.kind) {
      case Action::Down:
        Input::PushEvent({InputEvent::PointerDown, 0, pos, KeyCode::None});
        break;
      case Action::Move:
        Input::PushEvent({InputEvent::PointerMove, 0, pos, KeyCode::None});
        break;
      case Action::Up:
        Input::PushEvent({InputEvent::PointerUp, 0, pos, KeyCode::None});
        break;
      case Action::Key:
        Input::PushEvent({InputEvent::KeyDown, 0, {}, a.key});
        // Released at the start of the next Feed; until then finished() stays false, so a script
        // ending in a key press still gets its release.
        pendingKeyUps_.push_back(a.key);
        break;
      case Action::KeyDownOnly:
        Input::PushEvent({InputEvent::KeyDown, 0, {}, a.key});
        break;
      case Action::KeyUpOnly:
        Input::PushEvent({InputEvent::KeyUp, 0, {}, a.key});
        break;
      case Action::Click: {
        // Looked up when the click is due, not when the script is parsed, so the control only has
        // to be there at that moment. With no locator set, the control counts as not found.
        std::optional<Vector2> at = Locator() ? Locator()(a.text) : std::nullopt;
        if (!at) {
          // A missing control costs only this click; the script carries on with its next action.
          Log::Warning("script line " + std::to_string(a.line) + ": no control \"" + a.text + "\" on screen");
          break;
        }
        Input::PushEvent({InputEvent::PointerDown, 0, *at, KeyCode::None});
        Input::PushEvent({InputEvent::PointerUp, 0, *at, KeyCode::None});
        break;
      }
      // As a phone does: the focus goes with the pause and comes back before it ends.
      case Action::AppPause:
        Application::NotifyFocus(false);
        Application::NotifyPause(true);
        break;
      case Action::AppResume:
        Application::NotifyFocus(true);
        Application::NotifyPause(false);
        break;
      case Action::Quit:
        // Only raises a flag for quitRequested; other actions already due are still pushed in the
        // same Feed.
        quit_ = true;
        break;
      case Action::Wheel: {
        // Empty text means the line gave a position, so the pointer is moved there before the
        // wheel turns.
        if (a.text.empty()) Input::PushEvent({InputEvent::PointerMove, 0, a.position, KeyCode::None});
        InputEvent w{InputEvent::Scroll};
        w.scroll = {0, a.amount};
        // mousePosition is the position as of the last BeginFrame; moves still in the queue do not
        // count yet.
        w.position = a.text.empty() ? a.position : Input::mousePosition();
        Input::PushEvent(w);
        break;
      }
      case Action::Drag: {
        Input::PushEvent({InputEvent::PointerDown, 0, a.position, KeyCode::None});
        ActiveDrag d;
        d.a = a;
        // Rounds to the nearest whole number of moves: 0.5 s gives 0.5 * 30 + 0.5 = 15.5, cut to
        // 15. A duration of 0 gives 0, raised to 1 so that the drag still makes its move to the
        // end point.
        d.steps = std::max<int64_t>(1, static_cast<int64_t>(a.duration * kDragMovesPerSecond + 0.5));
        drags_.push_back(d);
        break;
      }
      case Action::Pad:
        // Sets the count directly instead of queueing an event, so it shows before the next
        // BeginFrame. Connecting twice still leaves one pad.
        Input::SetGamepadCount(a.amount > 0 ? 1 : 0);
        break;
    }
  }
}

}  // namespace eng
