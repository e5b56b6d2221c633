#pragma once
// Lays out UTF-8 text (rich-text markup, "\n", word wrap, nine alignments) with the DejaVu
// atlases and draws it into Draw2D. Layouts are cached by text and settings, so a screen
// whose texts do not change lays nothing out again.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/gui/GUIStyle.h"

namespace eng {

class Font;
struct Glyph;

struct TextSettings {
  float fontSize = 28;  // GUI units
  bool bold = false;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wordWrap = false;
  bool richText = true;
  float pixelScale = 1;  // screen pixels per GUI unit: glyphs are rasterised at this scale
  int outline = 0;       // outline radius in pixels, 0 for none
};

struct LaidGlyph {
  Font* font = nullptr;
  const Glyph* fill = nullptr;
  const Glyph* outline = nullptr;
  float x = 0, y = 0;  // pen on the baseline, pixels from the box's top-left
  bool hasColor = false;
  Color color;
};

struct TextLayout {
  std::vector<LaidGlyph> glyphs;
  float width = 0, height = 0;  // pixels
  int lines = 0;
};

class TextRenderer {
 public:
  // Box size in pixels; 0 width: no wrapping and no horizontal alignment, 0 height: no
  // vertical alignment.
  static const TextLayout& Layout(std::string_view text, const TextSettings& s, float boxWidth, float boxHeight);
  // Size in GUI units; wraps at `wrapWidth` GUI units when the settings wrap and it is > 0.
  static Vector2 Measure(std::string_view text, const TextSettings& s, float wrapWidth = 0);
  // The font size for `s` grown by `scale` (>= 1) but only as far as the text still fits a
  // box of `w` x `h` (one line when not wrapping, the wrapped height otherwise); never below
  // s.fontSize.
  static float GrownFontSize(std::string_view text, const TextSettings& s, float scale, float w, float h);

  struct DrawParams {
    Color color = Color::white();  // the text's colour with every tint applied
    Color tint = Color::white();   // the tints alone, for colours given by markup
    TextEffect effect = TextEffect::None;
    Color effectColor = Color::black();
    float effectSize = 2;  // GUI units
  };
  // Draws `text` inside `box` (GUI units) under `m`, clipped to `clip` (screen pixels).
  static void Draw(std::string_view text, const TextSettings& s, const Rect& box, const Matrix4x4& m, const Rect& clip,
                   const DrawParams& p);

  // What a drawn text occupied, kept while recording (tests measure every text on a screen):
  // its box, the ink of its glyphs and its clip in screen pixels (top-left origin), and the
  // size its letters were drawn at, in screen pixels.
  struct Drawn {
    std::string text;
    Rect box, ink, clip;  // clip width <= 0: not clipped
    float pixelSize = 0;
  };
  static void Record(bool on);
  static void ClearDrawn();
  static const std::vector<Drawn>& drawn();

  // Drops layouts that have not been used for a while; called once per frame.
  static void EndFrame();
  static size_t cachedLayouts();
};

// UTF-8 to code points; malformed bytes read as U+FFFD.
uint32_t DecodeUtf8(std::string_view s, size_t& i);

}  // namespace eng
