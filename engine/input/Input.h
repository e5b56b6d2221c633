#pragma once
// Input as the game reads it: touches (the mouse is the first touch), keys, named buttons
// and axes, the primary pointer button. Backends push events; BeginFrame turns the queued
// events into this frame's state.
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

enum class KeyCode {
  None,
  LeftArrow,
  RightArrow,
  UpArrow,
  DownArrow,
  Space,
  Return,
  Escape,
  Backspace,
  Tab,
  F11,
  P,
  M,
  JoystickA,      // controller south button: "Jump"
  JoystickB,      // controller east button: "Back"
  JoystickStart,  // controller start
  // The other letters and the digits, for keys the player binds to the run's actions.
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  N,
  O,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Alpha0,
  Alpha1,
  Alpha2,
  Alpha3,
  Alpha4,
  Alpha5,
  Alpha6,
  Alpha7,
  Alpha8,
  Alpha9,
  Count
};

// "Left", "Space", "Escape", … as used in scripts; None when unknown.
KeyCode KeyCodeFromName(std::string_view name);
const char* KeyCodeName(KeyCode k);

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position;  // pixels, origin bottom-left, y up
  Vector2 deltaPosition;
  TouchPhase phase = TouchPhase::Began;
};

struct InputEvent {
  enum Type { PointerDown, PointerMove, PointerUp, PointerCancel, KeyDown, KeyUp, Text, Scroll } type;
  int pointerId = 0;  // 0 is the mouse or the first finger
  Vector2 position;   // pixels, y up
  KeyCode key = KeyCode::None;
  // Scroll: wheel notches (or a touchpad's two-finger travel in notches); y > 0 is away from
  // the player, as a wheel turned up.
  Vector2 scroll;
};

class Input {
 public:
  static int touchCount();
  static Touch GetTouch(int index);
  // Fingers down now, the first one included (the first touch alone is tracked in full).
  static int fingerCount();
  // A finger other than the first went down this frame (a two-finger tap).
  static bool GetOtherFingerDown();

  static bool GetKeyDown(KeyCode k);
  static bool GetKey(KeyCode k);
  static bool GetKeyUp(KeyCode k);

  // "Back" (Escape, Backspace, controller B), "Jump" (Space, Return, controller A),
  // "Submit" (Return, Space, controller A), "Cancel" (as Back).
  static bool GetButtonDown(std::string_view name);
  static bool GetButton(std::string_view name);
  static bool GetButtonUp(std::string_view name);
  // "Horizontal" and "Vertical" are buttons too: held while their axis is not 0, down in the
  // frame one of their keys (arrows, a pad's stick or d-pad) goes down.
  // "Horizontal" (right minus left arrow), "Vertical" (up minus down): -1, 0 or 1.
  static float GetAxis(std::string_view name);
  static float GetAxisRaw(std::string_view name) { return GetAxis(name); }

  // Button 0 is the primary pointer (mouse button or first finger).
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonUp(int button);
  static Vector2 mousePosition();
  // Wheel notches turned this frame (y > 0: up, away from the player).
  static Vector2 mouseScrollDelta();
  static bool anyKeyDown();

  // Game controllers: the window backend (or a test script) reports how many are connected.
  static int gamepadCount();
  static void SetGamepadCount(int n);

  // Backends. Positions and scroll amounts are kept to 1/16 of a pixel (or notch), so a
  // recorded run's events, written as whole sixteenths, replay exactly.
  static void PushEvent(const InputEvent& e);
  // While a diversion is set, backend events go to it instead of the game (a replay being
  // watched takes the player's keys and touches for its own controls); InjectEvent still
  // reaches the game.
  using Diversion = void (*)(const InputEvent& e);
  static void SetDiversion(Diversion d);
  static void InjectEvent(const InputEvent& e);
  // Applies queued events for this frame. A press and release of the same pointer or key in
  // one frame are split across two frames so the game sees both.
  static void BeginFrame();
  // The events applied this frame, in order (the GUI runs one pass per event).
  static const std::vector<InputEvent>& FrameEvents();
  static void Reset();
};

}  // namespace eng
