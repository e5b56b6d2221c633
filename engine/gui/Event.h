#pragma once
// The event an OnGUI call is answering: one per input event, then a repaint. Positions are in
// GUI space (the current GUI::matrix and group), origin top-left, y down.
#include "engine/core/Math.h"
#include "engine/input/Input.h"

namespace eng {

enum class EventType {
  MouseDown,
  MouseUp,
  MouseMove,
  MouseDrag,
  KeyDown,
  KeyUp,
  ScrollWheel,
  Repaint,
  Layout,
  Used,
  Ignore
};

class Event {
 public:
  static Event& current();

  EventType type = EventType::Repaint;
  // Pointer position in GUI space; refreshed when the matrix or the group changes.
  Vector2 mousePosition;
  // Pointer movement since the previous pointer event, in GUI space (drags); for ScrollWheel
  // the wheel notches, y > 0 when the wheel turns toward the player (content moves up).
  Vector2 delta;
  int button = 0;
  int pointerId = 0;
  KeyCode keyCode = KeyCode::None;

  // Marks the event as handled: later controls and components see EventType::Used.
  void Use() { type = EventType::Used; }

  // Engine side: the pointer in screen pixels, top-left origin, y down.
  Vector2 screenPosition;
  Vector2 screenDelta;
};

}  // namespace eng
