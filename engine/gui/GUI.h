#pragma once
// The immediate-mode GUI. Each OnGUI runs once per input event and once to repaint; controls
// answer the current Event and only the repaint pass draws. Coordinates are GUI space:
// GUI::matrix maps them to screen pixels (origin top-left, y down).
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/gui/Event.h"
#include "engine/gui/GUIContent.h"
#include "engine/gui/GUISkin.h"
#include "engine/gui/GUIStyle.h"

namespace eng {

class Texture;

// The GUI transform. Setting it keeps Event::current().mousePosition in the new space.
class GuiMatrix {
 public:
  GuiMatrix& operator=(const Matrix4x4& m);
  operator const Matrix4x4&() const { return m_; }
  const Matrix4x4& value() const { return m_; }
  // Screen pixels (top-left) to GUI space and back, through the matrix alone.
  Vector2 ScreenToGui(Vector2 screen) const;
  Vector2 GuiToScreen(Vector2 gui) const;

 private:
  Matrix4x4 m_;
  Matrix4x4 inverse_;
};

// A style given by reference, by name in the current skin, or left out (the control's own).
class StyleArg {
 public:
  StyleArg() = default;
  StyleArg(const GUIStyle& s) : style_(&s) {}
  StyleArg(const char* name) : name_(name ? name : ""), named_(true) {}
  StyleArg(std::string_view name) : name_(name), named_(true) {}
  StyleArg(const std::string& name) : name_(name), named_(true) {}
  // The style to use: `fallback` when none was given; "" means no style at all.
  const GUIStyle& Resolve(const GUIStyle& fallback) const;

 private:
  const GUIStyle* style_ = nullptr;
  std::string_view name_;
  bool named_ = false;
};

class GUI {
 public:
  static inline GuiMatrix matrix;
  // None draws with GUISkin::Default().
  static inline std::shared_ptr<GUISkin> skin;
  static inline Color color = Color::white();  // tints backgrounds and text (alpha too)
  // Grows every text by up to this factor (the player's larger-text setting); a text only
  // grows as far as its box allows, and never below its own size.
  static inline float textScale = 1.0f;
  static inline Color contentColor = Color::white();     // tints text and images
  static inline Color backgroundColor = Color::white();  // tints backgrounds
  static inline bool enabled = true;
  // Lower depth draws on top and gets input first; read at the end of each OnGUI call.
  static inline int depth = 0;
  // Set when a control's value changed in this pass.
  static inline bool changed = false;

  static const GUISkin& CurrentSkin();

  static void Box(const Rect& r, std::string_view text, StyleArg style = {});
  static void Box(const Rect& r, const GUIContent& c, StyleArg style = {});
  static void Label(const Rect& r, std::string_view text, StyleArg style = {});
  static void Label(const Rect& r, const GUIContent& c, StyleArg style = {});
  static void Label(const Rect& r, const std::shared_ptr<Texture>& image, StyleArg style = {});
  // True once, on release over the control that took the press.
  static bool Button(const Rect& r, std::string_view text, StyleArg style = {});
  static bool Button(const Rect& r, const GUIContent& c, StyleArg style = {});
  static bool Button(const Rect& r, const std::shared_ptr<Texture>& image, StyleArg style = {});
  // True in every pass while the press that began on it is held over it.
  static bool RepeatButton(const Rect& r, std::string_view text, StyleArg style = {});
  static bool RepeatButton(const Rect& r, const GUIContent& c, StyleArg style = {});
  static bool Toggle(const Rect& r, bool value, std::string_view text, StyleArg style = {});
  static bool Toggle(const Rect& r, bool value, const GUIContent& c, StyleArg style = {});
  // The value follows the pointer while the slider is held; the thumb is as wide as it is
  // tall unless its style has a fixedWidth.
  static float HorizontalSlider(const Rect& r, float value, float leftValue, float rightValue, StyleArg slider = {},
                                StyleArg thumb = {});

  // Rectangles inside are relative to the group's corner and clipped to it.
  static void BeginGroup(const Rect& r, StyleArg style = {});
  static void BeginGroup(const Rect& r, std::string_view text, StyleArg style = {});
  static void EndGroup();

  // A clipped view of `viewRect` (content coordinates) scrolled by `scrollPosition`; dragging
  // inside it scrolls by touch. Returns the scroll position after this event.
  static Vector2 BeginScrollView(const Rect& position, Vector2 scrollPosition, const Rect& viewRect,
                                 bool alwaysShowHorizontal = false, bool alwaysShowVertical = false);
  static void EndScrollView(bool handleScrollWheel = true);

  static void DrawTexture(const Rect& r, const std::shared_ptr<Texture>& image,
                          ScaleMode scaleMode = ScaleMode::StretchToFill, bool alphaBlend = true,
                          float imageAspect = 0.0f);

  // Names the next control, for focus and for finding it in tests and scripts.
  static void SetNextControlName(std::string_view name);
  static const std::string& GetNameOfFocusedControl();
  static void FocusControl(std::string_view name);

  // Control ids of everything made between Push and Pop are kept apart from other loops.
  static void PushID(int id);
  static void PushID(std::string_view id);
  static void PopID();
};

enum class FocusType { Passive, Keyboard };

class GUIUtility {
 public:
  // The control that holds the pointer (0: none).
  static inline int hotControl = 0;
  static inline int keyboardControl = 0;
  static int GetControlID(int hint, FocusType focus, const Rect& position);
  static int GetControlID(FocusType focus, const Rect& position) { return GetControlID(0, focus, position); }
  // GUI space of the current matrix and groups <-> screen pixels (top-left origin).
};

}  // namespace eng
