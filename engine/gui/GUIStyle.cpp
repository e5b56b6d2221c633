/*
 * Turns a style's fields into sizes and draw calls. The size methods measure text with
 * TextRenderer and add padding; Draw paints the background, then the picture, then the text. Both
 * sides take their text settings from SettingsOf, which reads the current skin and GUI matrix, so
 * a size holds only for the skin and matrix it was measured under.
 */
#include "engine/gui/GUIStyle.h"

#include <algorithm>
#include <cmath>

#include "engine/gui/GUI.h"
#include "engine/gui/GuiPaint.h"
#include "engine/gui/GuiState.h"
#include "engine/gui/TextRenderer.h"
#include "engine/render/Texture.h"

namespace eng {

namespace {
TextSettings SettingsOf(const GUIStyle& st) {
  TextSettings ts;
  ts.fontSize = static_cast<float>(st.EffectiveFontSize());
  ts.bold = st.fontStyle == FontStyle::Bold;
  ts.alignment = st.alignment;
  ts.wordWrap = st.wordWrap;
  ts.richText = st.richText;
  ts.pixelScale = GuiPaint::PixelScale();
  return ts;
}
}  // namespace

// The on-states are tried first and the plain ones after them, with active ahead of hover. A state
// is taken whole, so a textColor set on a hover state without a background is not used.
const GUIStyleState& GUIStyle::StateFor(bool hover, bool active, bool on) const {
  // A state with no background of its own borrows the normal one's, so a style only lists
  // what changes when pressed.
  if (on) {
    if (active && onActive.kind != BackgroundKind::None) return onActive;
    if (hover && onHover.kind != BackgroundKind::None) return onHover;
    if (onNormal.kind != BackgroundKind::None) return onNormal;
  }
  if (active && this->active.kind != BackgroundKind::None) return this->active;
  if (hover && this->hover.kind != BackgroundKind::None) return this->hover;
  return normal;
}

int GUIStyle::EffectiveFontSize() const {
  if (fontSize > 0) return fontSize;
  return GUI::CurrentSkin().defaultFontSize;
}

Vector2 GUIStyle::CalcSize(std::string_view text) const {
  Vector2 s = TextRenderer::Measure(text, SettingsOf(*this), 0);
  Vector2 out{s.x + padding.horizontal(), s.y + padding.vertical()};
  if (fixedWidth > 0) out.x = fixedWidth;
  if (fixedHeight > 0) out.y = fixedHeight;
  return out;
}

Vector2 GUIStyle::CalcSize(const GUIContent& content) const {
  Vector2 s = CalcSize(std::string_view(content.text));
  if (content.image && fixedWidth <= 0) {
    // The picture grows to the text's height but is not shrunk to it: beside 20 units of text, a
    // 32x16 picture takes height 20 and adds 32 * 20 / 16 = 40 to the width.
    float h = std::max(s.y - padding.vertical(), static_cast<float>(content.image->height()));
    s.x += content.image->width() * (h / std::max(1, content.image->height()));
    s.y = std::max(s.y, h + padding.vertical());
  }
  return s;
}

float GUIStyle::CalcHeight(std::string_view text, float width) const {
  if (fixedHeight > 0) return fixedHeight;
  Vector2 s = TextRenderer::Measure(text, SettingsOf(*this), width - padding.horizontal());
  return s.y + padding.vertical();
}

float GUIStyle::CalcHeight(const GUIContent& content, float width) const {
  return CalcHeight(std::string_view(content.text), width);
}

void GUIStyle::Draw(const Rect& position, const GUIContent& content, bool hover, bool active, bool on,
                    bool /*hasKeyboardFocus*/) const {
  Draw(position, content.text, content.image, hover, active, on);
}

void GUIStyle::Draw(const Rect& position, std::string_view text, const std::shared_ptr<Texture>& image, bool hover,
                    bool active, bool on) const {
  if (!GuiState::Get().paint) return;
  const GUIStyleState& st = StateFor(hover, active, on);
  Color tint = GUI::color;
  // Halving alpha here dims background, picture and text alike, since the later tints all derive
  // from this one.
  if (!GUI::enabled) tint.a *= 0.5f;
  GuiPaint::Background(*this, st, position, tint * GUI::backgroundColor);
  Rect content = padding.Remove(position);
  content.x += contentOffset.x;
  content.y += contentOffset.y;
  Color ctint = tint * GUI::contentColor;
  if (image) {
    Rect ir = content;
    // Beside text the picture gets at most a square at the left: a 200x40 content leaves 160 for
    // the text.
    if (!text.empty()) ir.width = std::min(content.width, content.height);
    GuiPaint::Picture(image, ir, ScaleMode::ScaleToFit, ctint);
    if (!text.empty()) {
      content.x += ir.width;
      content.width -= ir.width;
    }
  }
  if (text.empty()) return;
  GuiState& gs = GuiState::Get();
  if (gs.clippedAway()) return;
  Rect clip = gs.clip();
  if (clipping == TextClipping::Clip) {
    Rect cs = GuiRectToScreen(content);
    // Zero width means no clip is set, so the content box then serves alone. An empty intersection
    // must return here, or it would read as no clipping.
    clip = clip.width > 0 ? Rect::Intersect(clip, cs) : cs;
    if (clip.width <= 0 || clip.height <= 0) return;
  }
  TextRenderer::DrawParams p;
  p.color = st.textColor * ctint;
  p.tint = ctint;
  p.effect = effect;
  p.effectColor = effectColor;
  p.effectSize = effectSize;
  Vector2 o = gs.top().origin;
  // The group origin is added by hand because the matrix passed to TextRenderer does not include
  // it.
  Rect box(content.x + o.x, content.y + o.y, content.width, content.height);
  TextSettings ts = SettingsOf(*this);
  if (GUI::textScale > 1.0f) ts.fontSize = TextRenderer::GrownFontSize(text, ts, GUI::textScale, box.width, box.height);
  // Runs after the growth above, so it measures the enlarged font. A box 100 wide has a limit of
  // 94: text 120 wide is scaled by 94 / 120 = 0.78, and text 200 wide stops at 0.6.
  if (shrinkToFit && box.width > 0) {
    TextSettings oneLine = ts;
    oneLine.wordWrap = false;
    // A small margin: glyphs snap to pixels when drawn, so a text that measures just inside
    // the box may still wrap.
    const float w = TextRenderer::Measure(text, oneLine, 0).x;
    const float cabe = box.width * 0.94f;
    constexpr float kMenorEscala = 0.6f;
    if (w > cabe) ts.fontSize *= std::max(kMenorEscala, cabe / w);
  }
  TextRenderer::Draw(text, ts, box, GUI::matrix.value(), clip, p);
}

const GUIStyle& GUIStyle::none() {
  static const GUIStyle n = [] {
    GUIStyle s("");
    s.isNone_ = true;
    s.normal.textColor = Color::white();
    return s;
  }();
  return n;
}

}  // namespace eng
