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

namespace eng {

namespace {
ScriptedInput::ControlLocator& Locator() {
  static ScriptedInput::ControlLocator f;
  return f;
}
}  // namespace

namespace {
// Ten million seconds is four months; pixels lie within twice the largest window.
constexpr double kMaxTime = 1e7;
constexpr double kMaxPixel = 16384;

// A whole word that is a finite number ("nan", "inf", "1e999" and "3x" are not).
bool ReadNumber(const std::string& word, double& out) {
  if (word.empty()) return false;
  errno = 0;
  char* end = nullptr;
  out = std::strtod(word.c_str(), &end);
  return end && *end == '\0' && errno != ERANGE && std::isfinite(out);
}
}  // namespace

void ScriptedInput::SetControlLocator(ControlLocator f) { Locator() = std::move(f); }

bool ScriptedInput::Parse(const std::string& text, std::string& error) {
  actions_.clear();
  next_ = 0;
  std::istringstream in(text);
  std::string raw;
  int lineNo = 0;
  auto fail = [&](const std::string& why) {
    error = "script line " + std::to_string(lineNo) + ": " + why + ": \"" + raw + "\"";
    return false;
  };
  while (std::getline(in, raw)) {
    ++lineNo;
    std::string line = raw.substr(0, raw.find('#'));
    std::istringstream ls(line);
    std::string word;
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
      a.text = "swipe";
      a.position = {0, 0};
      actions_.push_back(a);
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
      std::getline(ls, rest);
      rest.erase(0, rest.find_first_not_of(" \t"));
      while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t' || rest.back() == '\r')) rest.pop_back();
      if (rest.size() >= 2 && rest.front() == '"' && rest.back() == '"') rest = rest.substr(1, rest.size() - 2);
      if (rest.empty()) return fail("click needs a control's text or name");
      a.kind = Action::Click;
      a.text = rest;
      actions_.push_back(a);
    } else if (verb == "wheel") {
      if (!(ls >> a.amount)) return fail("wheel needs a number of notches");
      a.kind = Action::Wheel;
      a.text = "here";  // where the pointer already is
      float x, y;
      if (ls >> x) {
        if (!(ls >> y)) return fail("wheel takes a position as two pixel coordinates");
        a.position = {x, y};
        a.text.clear();
      } else {
        ls.clear();
      }
      actions_.push_back(a);
    } else if (verb == "drag") {
      float x, y, dx, dy, dur;
      if (!(ls >> x >> y >> dx >> dy >> dur) || dur < 0) return fail("drag needs x y dx dy and a duration in seconds");
      // A press, a move about every 1/30 s along the way, and the release at the end.
      a.kind = Action::Down;
      a.position = {x, y};
      actions_.push_back(a);
      const int passos = std::max(1, static_cast<int>(dur * 30.0 + 0.5));
      for (int i = 1; i <= passos; ++i) {
        Action m = a;
        m.kind = Action::Move;
        m.time = a.time + dur * i / passos;
        m.position = {x + dx * i / passos, y + dy * i / passos};
        actions_.push_back(m);
      }
      Action u = a;
      u.kind = Action::Up;
      u.time = a.time + dur + 0.02;
      u.position = {x + dx, y + dy};
      actions_.push_back(u);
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
    if (verb != "click" && (ls >> extra)) return fail("unexpected text after the action");
  }
  std::stable_sort(actions_.begin(), actions_.end(), [](const Action& x, const Action& y) { return x.time < y.time; });
  return true;
}

bool ScriptedInput::LoadFile(const std::string& path, std::string& error) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) {
    error = "script \"" + path + "\" is a folder, not a file";
    return false;
  }
  std::ifstream in(path);
  if (!in) {
    error = "cannot read script file \"" + path + "\"";
    return false;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  return Parse(ss.str(), error);
}

void ScriptedInput::Feed(double now, Vector2 screen) {
  for (KeyCode k : pendingKeyUps_) Input::PushEvent({InputEvent::KeyUp, 0, {}, k});
  pendingKeyUps_.clear();
  Vector2 centre = screen * 0.5f;
  while (next_ < actions_.size() && actions_[next_].time <= now + 1e-9) {
    const Action& a = actions_[next_++];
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
        pendingKeyUps_.push_back(a.key);
        break;
      case Action::KeyDownOnly:
        Input::PushEvent({InputEvent::KeyDown, 0, {}, a.key});
        break;
      case Action::KeyUpOnly:
        Input::PushEvent({InputEvent::KeyUp, 0, {}, a.key});
        break;
      case Action::Click: {
        std::optional<Vector2> at = Locator() ? Locator()(a.text) : std::nullopt;
        if (!at) {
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
        quit_ = true;
        break;
      case Action::Wheel: {
        if (a.text.empty()) Input::PushEvent({InputEvent::PointerMove, 0, a.position, KeyCode::None});
        InputEvent w{InputEvent::Scroll};
        w.scroll = {0, a.amount};
        w.position = a.text.empty() ? a.position : Input::mousePosition();
        Input::PushEvent(w);
        break;
      }
      case Action::Pad:
        Input::SetGamepadCount(a.amount > 0 ? 1 : 0);
        break;
    }
  }
}

}  // namespace eng
