#pragma once
// A named look for controls: a background per state (colour, rounded rectangle, picture or
// 9-slice picture), text colour, font size and weight, alignment, padding, wrapping, clipping
// and an outline or shadow that keeps text legible over the 3-D scene.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/gui/GUIContent.h"

namespace eng {

class Texture;

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};
enum class TextClipping { Overflow, Clip };
enum class FontStyle { Normal, Bold };
enum class TextEffect { None, Outline, Shadow };
// How a picture fills a rectangle.
enum class ScaleMode { StretchToFill, ScaleAndCrop, ScaleToFit };

struct RectOffset {
  float left = 0, right = 0, top = 0, bottom = 0;
  constexpr RectOffset() = default;
  constexpr RectOffset(float l, float r, float t, float b) : left(l), right(r), top(t), bottom(b) {}
  float horizontal() const { return left + right; }
  float vertical() const { return top + bottom; }
  Rect Add(const Rect& r) const { return {r.x - left, r.y - top, r.width + horizontal(), r.height + vertical()}; }
  Rect Remove(const Rect& r) const { return {r.x + left, r.y + top, r.width - horizontal(), r.height - vertical()}; }
};

enum class BackgroundKind {
  None,
  Color,    // a flat rectangle of backgroundColor
  Rounded,  // a rounded rectangle of backgroundColor with cornerRadius
  Texture,  // the picture, placed by the style's imageScale, tinted by backgroundColor
  Sliced,   // the picture as a 9-slice with the style's border, tinted by backgroundColor
  Tiled     // the picture repeated at sliceScale pixels per GUI unit (dashed rules)
};

struct GUIStyleState {
  BackgroundKind kind = BackgroundKind::None;
  std::shared_ptr<Texture> background;
  std::string backgroundPath;  // resource path of the picture ("GUI/botao")
  Color backgroundColor = Color::white();
  float cornerRadius = 0;  // GUI units, Rounded
  Color textColor = Color::white();
};

class GUIStyle {
 public:
  GUIStyle() = default;
  explicit GUIStyle(std::string_view name) : name(name) {}

  std::string name;
  GUIStyleState normal, hover, active, onNormal, onHover, onActive;
  RectOffset border;     // 9-slice edges, GUI units (the picture's own edges are scaled to these)
  float sliceScale = 1;  // picture pixels per GUI unit of `border`
  RectOffset padding;    // content inset
  RectOffset margin;
  RectOffset overflow;  // how far the background reaches outside the rectangle
  Vector2 contentOffset;
  int fontSize = 0;  // 0: the skin's default size
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wordWrap = false;
  // Text wider than the content box is drawn smaller (down to 60%) to stay on one line
  // rather than breaking inside a word: for buttons whose captions vary by language.
  bool shrinkToFit = false;
  bool richText = true;
  TextClipping clipping = TextClipping::Overflow;
  ScaleMode imageScale = ScaleMode::StretchToFill;
  TextEffect effect = TextEffect::None;
  Color effectColor = Color(0, 0, 0, 0.85f);
  float effectSize = 2.0f;  // GUI units: outline thickness or shadow offset
  // Fixed size for CalcSize; 0 keeps the content's size.
  float fixedWidth = 0, fixedHeight = 0;

  // The state shown for these flags (hover/active fall back to normal when they have nothing).
  const GUIStyleState& StateFor(bool hover, bool active, bool on) const;
  int EffectiveFontSize() const;

  // Size of the content with padding, in GUI units (text measured without wrapping).
  Vector2 CalcSize(const GUIContent& content) const;
  Vector2 CalcSize(std::string_view text) const;
  // Height of the content wrapped to `width` (padding included).
  float CalcHeight(const GUIContent& content, float width) const;
  float CalcHeight(std::string_view text, float width) const;

  // Draws background and content into Draw2D under the current GUI matrix and clip.
  void Draw(const Rect& position, const GUIContent& content, bool hover, bool active, bool on,
            bool hasKeyboardFocus) const;
  void Draw(const Rect& position, std::string_view text, const std::shared_ptr<Texture>& image, bool hover, bool active,
            bool on) const;

  // A style that draws nothing (no background, no text effect); "no style" in screens.
  static const GUIStyle& none();
  bool isNone() const { return isNone_; }

 private:
  bool isNone_ = false;
};

}  // namespace eng
