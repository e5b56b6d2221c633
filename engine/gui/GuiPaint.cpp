/*
 * Turns GUI rectangles into textured quads for Draw2D. Background chooses a primitive from the
 * state's kind, and the primitives reduce to one or more calls of Emit, which adds the group
 * origin, applies GUI::matrix and passes on the clip. Rounded rectangles are 9-slices of a
 * generated disc, so they need no picture of their own. Nothing is kept between calls except that
 * disc.
 */
#include "engine/gui/GuiPaint.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/gui/GUI.h"
#include "engine/gui/GuiState.h"
#include "engine/render/Draw2D.h"
#include "engine/render/Texture.h"

namespace eng {

namespace {
// A white disc whose quarters are the corners of every rounded rectangle.
constexpr int kDisc = 64;
const std::shared_ptr<Texture>& Disc() {
  static std::shared_ptr<Texture> t = [] {
    std::vector<uint8_t> px(kDisc * kDisc * 4, 255);
    float r = kDisc * 0.5f;
    for (int y = 0; y < kDisc; ++y)
      for (int x = 0; x < kDisc; ++x) {
        float dx = x + 0.5f - r, dy = y + 0.5f - r;
        float d = std::sqrt(dx * dx + dy * dy);
        // Alpha falls from full to zero over the last pixel before the rim, which smooths the
        // edge: a pixel centre 31.5 from the middle gets 0.5, stored as 128.
        px[(y * kDisc + x) * 4 + 3] = static_cast<uint8_t>(std::clamp(r - d, 0.0f, 1.0f) * 255.0f + 0.5f);
      }
    auto tex = Texture::FromPixels(kDisc, kDisc, px.data());
    tex->SetName("gui rounded corner");
    return tex;
  }();
  return t;
}

void Emit(const std::shared_ptr<Texture>& tex, const Rect& local, float u0, float v0, float u1, float v1,
          uint32_t rgba) {
  if (local.width <= 0 || local.height <= 0) return;
  const GuiState& gs = GuiState::Get();
  if (gs.clippedAway()) return;
  // The group origin is in GUI units, so it is added before the matrix. Adding it afterwards would
  // leave the offset unscaled and unrotated.
  Vector2 o = gs.frames.back().origin;
  Rect r(local.x + o.x, local.y + o.y, local.width, local.height);
  const Matrix4x4& m = GUI::matrix.value();
  float a = m.at(0, 0), b = m.at(0, 1), tx = m.at(0, 3), c = m.at(1, 0), d = m.at(1, 1), ty = m.at(1, 3);
  Vertex2D q[4];
  const float xs[4] = {r.x, r.xMax(), r.xMax(), r.x};
  const float ys[4] = {r.y, r.y, r.yMax(), r.yMax()};
  const float us[4] = {u0, u1, u1, u0};
  const float vs[4] = {v0, v0, v1, v1};
  for (int i = 0; i < 4; ++i) {
    q[i].x = a * xs[i] + b * ys[i] + tx;
    q[i].y = c * xs[i] + d * ys[i] + ty;
    q[i].u = us[i];
    q[i].v = vs[i];
    q[i].rgba = rgba;
  }
  Draw2D::Quad(tex, q, gs.clip());
}
}  // namespace

namespace GuiPaint {

float PixelScale() {
  const Matrix4x4& m = GUI::matrix.value();
  // The length of the matrix's second column is how far one vertical unit reaches on screen, so
  // rotation does not change it. A matrix that flattens this axis gives 1 instead of a zero glyph
  // size.
  float s = std::sqrt(m.at(0, 1) * m.at(0, 1) + m.at(1, 1) * m.at(1, 1));
  return s > 1e-4f ? s : 1.0f;
}

void Quad(const std::shared_ptr<Texture>& tex, const Rect& r, float u0, float v0, float u1, float v1, const Color& c) {
  if (c.a <= 0.002f) return;
  // A null texture becomes plain white, leaving just the colour. Callers for which a lost picture
  // should draw nothing must test for it first, as Picture and Sliced do.
  Emit(tex ? tex : Texture::White(), r, u0, v0, u1, v1, Draw2D::PackColor(c));
}

void Solid(const Rect& r, const Color& c) { Quad(Texture::White(), r, 0, 0, 1, 1, c); }

void Sliced(const std::shared_ptr<Texture>& tex, const Rect& r, const RectOffset& border, float sliceScale,
            const Color& c) {
  if (!tex || c.a <= 0.002f || r.width <= 0 || r.height <= 0) return;
  float tw = static_cast<float>(tex->width()), th = static_cast<float>(tex->height());
  // Edges shrink together when the rectangle is smaller than the two borders.
  float l = border.left, rr = border.right, t = border.top, b = border.bottom;
  // Borders of 30 and 30 in a rectangle 40 wide are both scaled by 2/3 to 20, so the middle column
  // has no width and Emit skips it.
  float fx = l + rr > r.width ? r.width / (l + rr) : 1.0f;
  float fy = t + b > r.height ? r.height / (t + b) : 1.0f;
  l *= fx, rr *= fx, t *= fy, b *= fy;
  float xs[4] = {r.x, r.x + l, r.xMax() - rr, r.xMax()};
  float ys[4] = {r.y, r.y + t, r.yMax() - b, r.yMax()};
  // Texture coordinates use the unshrunk borders, so a small rectangle shows whole corners at a
  // reduced size instead of cutting them.
  float us[4] = {0, border.left * sliceScale / tw, 1 - border.right * sliceScale / tw, 1};
  float vs[4] = {0, border.top * sliceScale / th, 1 - border.bottom * sliceScale / th, 1};
  uint32_t rgba = Draw2D::PackColor(c);
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i)
      Emit(tex, Rect(xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]), us[i], vs[j], us[i + 1], vs[j + 1], rgba);
}

void Rounded(const Rect& r, float radius, const Color& c) {
  float rad = std::min(radius, std::min(r.width, r.height) * 0.5f);
  if (rad <= 0.01f) return Solid(r, c);
  RectOffset bo(rad, rad, rad, rad);
  // This scale makes each border cover half the disc at any radius: for radius 8 it is 4, and 8 *
  // 4 = 32 of 64 pixels. The middle slices then sample the disc's centre line, stretched.
  Sliced(Disc(), r, bo, (kDisc * 0.5f) / rad, c);
}

void Picture(const std::shared_ptr<Texture>& tex, const Rect& r, ScaleMode mode, const Color& c, float aspect) {
  if (!tex) return;
  float ta = aspect > 0 ? aspect : static_cast<float>(tex->width()) / std::max(1, tex->height());
  float ra = r.height > 0 ? r.width / r.height : 1;
  switch (mode) {
    case ScaleMode::StretchToFill:
      Quad(tex, r, 0, 0, 1, 1, c);
      break;
    case ScaleMode::ScaleToFit: {
      Rect o = r;
      // A 2:1 picture in a 100x100 rectangle becomes 100x50, moved down by 25 to stay centred.
      if (ta > ra) {
        o.height = r.width / ta;
        o.y = r.y + (r.height - o.height) * 0.5f;
      } else {
        o.width = r.height * ta;
        o.x = r.x + (r.width - o.width) * 0.5f;
      }
      Quad(tex, o, 0, 0, 1, 1, c);
      break;
    }
    case ScaleMode::ScaleAndCrop: {
      float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
      if (ta > ra) {
        // The rectangle stays whole and the picture is trimmed evenly on both sides: for a 2:1
        // picture in a square, f is 0.5 and u runs from 0.25 to 0.75.
        float f = ra / ta;
        u0 = 0.5f - f * 0.5f;
        u1 = 0.5f + f * 0.5f;
      } else {
        float f = ta / ra;
        v0 = 0.5f - f * 0.5f;
        v1 = 0.5f + f * 0.5f;
      }
      Quad(tex, r, u0, v0, u1, v1, c);
      break;
    }
  }
}

void Background(const GUIStyle& style, const GUIStyleState& st, const Rect& r, const Color& tint) {
  Color c = st.backgroundColor * tint;
  Rect br = style.overflow.Add(r);
  switch (st.kind) {
    case BackgroundKind::None:
      break;
    case BackgroundKind::Color:
      Solid(br, c);
      break;
    case BackgroundKind::Rounded:
      Rounded(br, st.cornerRadius, c);
      break;
    case BackgroundKind::Texture:
      Picture(st.background, br, style.imageScale, c);
      break;
    case BackgroundKind::Tiled:
      if (st.background) {
        float tw = st.background->width() / std::max(0.01f, style.sliceScale);
        float th = st.background->height() / std::max(0.01f, style.sliceScale);
        // The horizontal repeat may be fractional, so the last tile can be cut. Vertically at
        // least one whole tile is shown, squeezed to fit when the rectangle is lower than the
        // tile.
        Quad(st.background, br, 0, 0, br.width / tw, std::max(1.0f, br.height / th), c);
      }
      break;
    case BackgroundKind::Sliced:
      if (style.border.horizontal() + style.border.vertical() > 0)
        Sliced(st.background, br, style.border, style.sliceScale, c);
      else
        Picture(st.background, br, ScaleMode::StretchToFill, c);
      break;
  }
}

}  // namespace GuiPaint
}  // namespace eng
