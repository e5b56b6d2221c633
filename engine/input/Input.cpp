/*
 * Collects input events in a queue and turns them, once per frame, into state that the getters
 * only read. PushEvent and InjectEvent add to the queue at any time; BeginFrame clears last
 * frame's one-frame flags, then applies events in order until one has to wait for a later frame.
 * Everything lives in one shared State, so a getter gives the same answer from one BeginFrame to
 * the next, apart from the gamepad count and a Reset, which act at once.
 */
#include "engine/input/Input.h"

#include <array>
#include <cmath>
#include <cstring>

namespace eng {

namespace {
constexpr int kKeys = static_cast<int>(KeyCode::Count);
struct State {
  // Pending events; a vector keeps its capacity, where a deque would allocate a new block
  // every few dozen events.
  std::vector<InputEvent> queue;
  std::vector<InputEvent> frame;
  // held lasts until a KeyUp or Reset; down and up mark a change and are wiped by the next
  // BeginFrame.
  std::array<bool, kKeys> held{}, down{}, up{};
  // Stays true through the frame in which the touch ends, so readers get to see the Ended or
  // Canceled phase.
  bool touchActive = false;
  Touch touch;
  // Fingers after the first: which pointer ids are down, and whether one went down this frame.
  std::array<bool, 16> otherHeld{};
  bool otherDown = false;
  bool pointerDown = false, pointerUp = false;
  // Follows moves without a touch as well, and outlives the touch that set it.
  Vector2 pointerPos;
  Vector2 scroll;
  int gamepads = 0;
};
State& S() {
  static State s = [] {
    State st;
    st.frame.reserve(64);
    st.queue.reserve(64);
    return st;
  }();
  return s;
}
int Idx(KeyCode k) { return static_cast<int>(k); }

struct Named {
  const char* name;
  KeyCode key;
};
// Both lookups take the first match, so the order matters for keys with two names: "LeftArrow" and
// "Left" both parse to LeftArrow, but KeyCodeName gives "Left", and "Return" rather than "Enter".
// Matching is exact, case included.
constexpr Named kNames[] = {
    {"Left", KeyCode::LeftArrow},
    {"LeftArrow", KeyCode::LeftArrow},
    {"Right", KeyCode::RightArrow},
    {"RightArrow", KeyCode::RightArrow},
    {"Up", KeyCode::UpArrow},
    {"UpArrow", KeyCode::UpArrow},
    {"Down", KeyCode::DownArrow},
    {"DownArrow", KeyCode::DownArrow},
    {"Space", KeyCode::Space},
    {"Return", KeyCode::Return},
    {"Enter", KeyCode::Return},
    {"Escape", KeyCode::Escape},
    {"Backspace", KeyCode::Backspace},
    {"Tab", KeyCode::Tab},
    {"F11", KeyCode::F11},
    {"P", KeyCode::P},
    {"M", KeyCode::M},
    {"JoystickA", KeyCode::JoystickA},
    {"JoystickB", KeyCode::JoystickB},
    {"JoystickStart", KeyCode::JoystickStart},
    {"A", KeyCode::A},
    {"B", KeyCode::B},
    {"C", KeyCode::C},
    {"D", KeyCode::D},
    {"E", KeyCode::E},
    {"F", KeyCode::F},
    {"G", KeyCode::G},
    {"H", KeyCode::H},
    {"I", KeyCode::I},
    {"J", KeyCode::J},
    {"K", KeyCode::K},
    {"L", KeyCode::L},
    {"N", KeyCode::N},
    {"O", KeyCode::O},
    {"Q", KeyCode::Q},
    {"R", KeyCode::R},
    {"S", KeyCode::S},
    {"T", KeyCode::T},
    {"U", KeyCode::U},
    {"V", KeyCode::V},
    {"W", KeyCode::W},
    {"X", KeyCode::X},
    {"Y", KeyCode::Y},
    {"Z", KeyCode::Z},
    {"0", KeyCode::Alpha0},
    {"1", KeyCode::Alpha1},
    {"2", KeyCode::Alpha2},
    {"3", KeyCode::Alpha3},
    {"4", KeyCode::Alpha4},
    {"5", KeyCode::Alpha5},
    {"6", KeyCode::Alpha6},
    {"7", KeyCode::Alpha7},
    {"8", KeyCode::Alpha8},
    {"9", KeyCode::Alpha9},
};

bool AnyOf(const std::array<bool, kKeys>& a, std::initializer_list<KeyCode> keys) {
  for (KeyCode k : keys)
    if (a[Idx(k)]) return true;
  return false;
}
// The caller picks the array, so one mapping answers down, held and up alike. A button is up as
// soon as one of its keys is released, even if another is still held. Unknown names give false.
bool ButtonKeys(std::string_view name, const std::array<bool, kKeys>& a) {
  if (name == "Back" || name == "Cancel") return AnyOf(a, {KeyCode::Escape, KeyCode::Backspace, KeyCode::JoystickB});
  if (name == "Jump") return AnyOf(a, {KeyCode::Space, KeyCode::Return, KeyCode::JoystickA});
  if (name == "Submit") return AnyOf(a, {KeyCode::Return, KeyCode::Space, KeyCode::JoystickA});
  if (name == "Pause") return AnyOf(a, {KeyCode::P, KeyCode::JoystickStart});
  if (name == "Horizontal") return AnyOf(a, {KeyCode::LeftArrow, KeyCode::RightArrow});
  if (name == "Vertical") return AnyOf(a, {KeyCode::UpArrow, KeyCode::DownArrow});
  return false;
}
}  // namespace

KeyCode KeyCodeFromName(std::string_view name) {
  for (const Named& n : kNames)
    if (name == n.name) return n.key;
  return KeyCode::None;
}

const char* KeyCodeName(KeyCode k) {
  for (const Named& n : kNames)
    if (n.key == k) return n.name;
  return "None";
}

int Input::touchCount() { return S().touchActive ? 1 : 0; }

int Input::fingerCount() {
  // A touch in its last frame no longer counts here, though touchCount still reports it.
  int n = S().touchActive && S().touch.phase != TouchPhase::Ended && S().touch.phase != TouchPhase::Canceled ? 1 : 0;
  for (bool h : S().otherHeld) n += h ? 1 : 0;
  return n;
}
bool Input::GetOtherFingerDown() { return S().otherDown; }

// Without a touch the result is a default Touch, whose phase is Began; check touchCount first to
// tell it from a real press.
Touch Input::GetTouch(int index) {
  if (index != 0 || !S().touchActive) return {};
  return S().touch;
}

bool Input::GetKeyDown(KeyCode k) { return S().down[Idx(k)]; }
bool Input::GetKey(KeyCode k) { return S().held[Idx(k)]; }
bool Input::GetKeyUp(KeyCode k) { return S().up[Idx(k)]; }

bool Input::GetButtonDown(std::string_view name) { return ButtonKeys(name, S().down); }
bool Input::GetButton(std::string_view name) { return ButtonKeys(name, S().held); }
bool Input::GetButtonUp(std::string_view name) { return ButtonKeys(name, S().up); }

// Opposite arrows cancel out: with both held the result is 1 - 1 = 0. Any other name also reads as
// 0.
float Input::GetAxis(std::string_view name) {
  const auto& h = S().held;
  if (name == "Horizontal")
    return (h[Idx(KeyCode::RightArrow)] ? 1.0f : 0.0f) - (h[Idx(KeyCode::LeftArrow)] ? 1.0f : 0.0f);
  if (name == "Vertical") return (h[Idx(KeyCode::UpArrow)] ? 1.0f : 0.0f) - (h[Idx(KeyCode::DownArrow)] ? 1.0f : 0.0f);
  return 0.0f;
}

bool Input::GetMouseButtonDown(int b) { return b == 0 && S().pointerDown; }
// Already false in the frame of the release, when GetMouseButtonUp is true.
bool Input::GetMouseButton(int b) {
  return b == 0 && S().touchActive && S().touch.phase != TouchPhase::Ended && S().touch.phase != TouchPhase::Canceled;
}
bool Input::GetMouseButtonUp(int b) { return b == 0 && S().pointerUp; }
Vector2 Input::mousePosition() { return S().pointerPos; }
Vector2 Input::mouseScrollDelta() { return S().scroll; }
int Input::gamepadCount() { return S().gamepads; }
void Input::SetGamepadCount(int n) { S().gamepads = n < 0 ? 0 : n; }

bool Input::anyKeyDown() {
  for (bool d : S().down)
    if (d) return true;
  // A press of the primary pointer counts as a key here; later fingers do not.
  return S().pointerDown;
}

namespace {
Input::Diversion gDiversion = nullptr;
// Sixteenths are exact in a float, which keeps a written and reread value identical: 10.04 * 16 =
// 160.64 rounds to 161, giving 10.0625. NaN and infinities become 0, so they never enter the touch
// arithmetic.
float Sixteenths(float v) { return std::isfinite(v) ? std::round(v * 16.0f) / 16.0f : 0.0f; }
}  // namespace

void Input::SetDiversion(Diversion d) { gDiversion = d; }

void Input::InjectEvent(const InputEvent& e) {
  InputEvent q = e;
  q.position = {Sixteenths(e.position.x), Sixteenths(e.position.y)};
  q.scroll = {Sixteenths(e.scroll.x), Sixteenths(e.scroll.y)};
  S().queue.push_back(q);
}

// A diversion receives the event as it came, before rounding. To hand one on to the game it must
// call InjectEvent, since PushEvent would lead straight back into the diversion.
void Input::PushEvent(const InputEvent& e) {
  if (gDiversion) {
    gDiversion(e);
    return;
  }
  InjectEvent(e);
}

// The reference is to the live list, which the next BeginFrame clears and refills.
const std::vector<InputEvent>& Input::FrameEvents() { return S().frame; }

// To be called once per frame, before the game reads input. Down and Up queued together take two
// calls: the first applies Down and stops at Up, the second makes the touch Stationary and then
// Ended, and the third drops it.
void Input::BeginFrame() {
  State& s = S();
  s.frame.clear();
  s.down.fill(false);
  s.up.fill(false);
  s.pointerDown = s.pointerUp = false;
  s.otherDown = false;
  s.scroll = {};
  // A touch that ended last frame is gone; a held one is stationary until it moves.
  if (s.touchActive && (s.touch.phase == TouchPhase::Ended || s.touch.phase == TouchPhase::Canceled))
    s.touchActive = false;
  if (s.touchActive) {
    s.touch.phase = TouchPhase::Stationary;
    s.touch.deltaPosition = {};
  }
  // Set by a press or release of the first pointer; a further one then has to wait.
  bool pointerChangedState = false;
  std::array<bool, kKeys> keyChanged{};
  size_t usados = 0;
  // Stopping at an event holds back everything queued behind it too, even for other keys, so the
  // order of events is kept across frames.
  while (usados < s.queue.size()) {
    const InputEvent e = s.queue[usados];
    bool isPointerEdge =
        e.type == InputEvent::PointerDown || e.type == InputEvent::PointerUp || e.type == InputEvent::PointerCancel;
    bool isKeyEdge = e.type == InputEvent::KeyDown || e.type == InputEvent::KeyUp;
    // A second edge of the same pointer or key waits for the next frame.
    if (e.pointerId == 0 && isPointerEdge && pointerChangedState) break;
    // So does a move of a touch that began this frame: the Began frame keeps the position the
    // finger went down at, or a quick flick on a slow frame would read as a tap where it ended.
    if (e.pointerId == 0 && e.type == InputEvent::PointerMove && pointerChangedState && s.touchActive &&
        s.touch.phase == TouchPhase::Began)
      break;
    // A repeated KeyDown for the same key counts as a second edge as well, so each takes a frame
    // of its own. Other keys can still change in this frame.
    if (isKeyEdge && keyChanged[Idx(e.key)]) break;
    ++usados;
    if (e.pointerId != 0) {  // later fingers: only whether they are down
      const size_t id = static_cast<size_t>(e.pointerId);
      // Ids outside the array are ignored. A negative id turns into a huge size_t in the cast and
      // fails this test too.
      if (id < s.otherHeld.size()) {
        if (e.type == InputEvent::PointerDown) {
          if (!s.otherHeld[id]) s.otherDown = true;
          s.otherHeld[id] = true;
        } else if (e.type == InputEvent::PointerUp || e.type == InputEvent::PointerCancel) {
          s.otherHeld[id] = false;
        }
      }
      // Skips the push_back below, so later fingers do not show up in FrameEvents.
      continue;
    }
    switch (e.type) {
      case InputEvent::PointerDown:
        pointerChangedState = true;
        s.touchActive = true;
        s.touch = {0, e.position, {}, TouchPhase::Began};
        s.pointerDown = true;
        s.pointerPos = e.position;
        break;
      case InputEvent::PointerMove:
        if (s.touchActive && s.touch.phase != TouchPhase::Ended) {
          // Sums up the moves of one frame: from x 10 to 14 and then 20 gives 4 + 6 = 10, the
          // whole way since the last frame.
          s.touch.deltaPosition += e.position - s.touch.position;
          s.touch.position = e.position;
          if (s.touch.phase != TouchPhase::Began) s.touch.phase = TouchPhase::Moved;
        }
        // Outside the touch test, so a mouse hovering with no button pressed still updates
        // mousePosition.
        s.pointerPos = e.position;
        break;
      case InputEvent::PointerUp:
      case InputEvent::PointerCancel:
        pointerChangedState = true;
        if (s.touchActive) {
          s.touch.deltaPosition += e.position - s.touch.position;
          s.touch.position = e.position;
          s.touch.phase = e.type == InputEvent::PointerUp ? TouchPhase::Ended : TouchPhase::Canceled;
        }
        s.pointerUp = true;
        s.pointerPos = e.position;
        break;
      case InputEvent::KeyDown:
        keyChanged[Idx(e.key)] = true;
        // Only a change from released to held sets down, so key repeats from a backend do not fire
        // GetKeyDown again.
        if (!s.held[Idx(e.key)]) s.down[Idx(e.key)] = true;
        s.held[Idx(e.key)] = true;
        break;
      case InputEvent::KeyUp:
        keyChanged[Idx(e.key)] = true;
        // A KeyUp for a key that was not held, such as one pressed before a Reset, reports
        // nothing.
        if (s.held[Idx(e.key)]) s.up[Idx(e.key)] = true;
        s.held[Idx(e.key)] = false;
        break;
      case InputEvent::Scroll:
        s.scroll += e.scroll;
        break;
      case InputEvent::Text:
        break;
    }
    s.frame.push_back(e);
  }
  // Only the applied events go; those held back become the front of the queue for the next frame.
  s.queue.erase(s.queue.begin(), s.queue.begin() + static_cast<std::ptrdiff_t>(usados));
}

// Drops keys and touches without reporting a release: no up flag and no Ended phase follows. The
// last pointer position and the diversion are kept.
void Input::Reset() {
  State& s = S();
  s.queue.clear();
  s.frame.clear();
  s.held.fill(false);
  s.down.fill(false);
  s.up.fill(false);
  s.touchActive = false;
  s.otherHeld.fill(false);
  s.otherDown = false;
  s.pointerDown = s.pointerUp = false;
  s.scroll = {};
  s.gamepads = 0;
}

}  // namespace eng
