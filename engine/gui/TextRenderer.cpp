/*
 * Turns a string into positioned glyphs and then into textured quads. Layout looks the request up
 * in the cache and calls Build on a miss; Draw takes the result, applies matrix and colours, and
 * sends triangles for each run of one font. The matrix, the box position and the colours given to
 * Draw stay out of the cache key, so a text that just moves or fades is not laid out again. The
 * cache and its scratch vectors are static and have no lock, so calls belong on one thread. A
 * returned layout lasts until its entry is reused or evicted by EndFrame.
 */
#include "engine/gui/TextRenderer.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <unordered_map>

#include "engine/core/Fnv1a.h"
#include "engine/gui/Font.h"
#include "engine/gui/RichText.h"
#include "engine/render/Draw2D.h"
#include "engine/render/Texture.h"

namespace eng {

uint32_t DecodeUtf8(std::string_view s, size_t& i) {
  unsigned char c = static_cast<unsigned char>(s[i++]);
  if (c < 0x80) return c;
  int extra = c >= 0xF0 && c < 0xF8 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
  if (extra < 0) return 0xFFFD;
  // A lead byte keeps 5, 4 or 3 payload bits. For the bytes C3 A9 that is 3, and 3 << 6 | 0x29
  // gives 0xE9.
  uint32_t cp = c & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    // The offending byte is not consumed but decoded on its own by the next call, so a cut-off
    // sequence does not swallow the character after it.
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
  }
  return cp;
}

namespace {
bool& Recording() {
  static bool on = false;
  return on;
}
std::vector<TextRenderer::Drawn>& Gravados() {
  static std::vector<TextRenderer::Drawn> v;
  return v;
}

struct Entry {
  std::string text;
  TextSettings settings;
  float boxW = 0, boxH = 0;
  TextLayout layout;
  long lastUsed = 0;
};

using EntryMap = std::unordered_map<uint64_t, std::unique_ptr<Entry>>;
// Layouts unused for this many frames are dropped; a counter that changes every few frames
// thus keeps only a handful of layouts alive.
constexpr long kStaleFrames = 120;
constexpr long kSweepEvery = 30;
constexpr size_t kMaxSpare = 256;

struct Cache {
  EntryMap map;
  // Evicted map nodes with their entries, reused whole (node, text and glyph capacity) so a
  // changing text lays out without touching the heap once the cache has warmed up.
  std::vector<EntryMap::node_type> spare;
  std::vector<TextSpan> spans;
  std::vector<int> lineStarts;
  std::vector<Vertex2D> verts;
  std::vector<uint32_t> idx;
  long frame = 0;
  Cache() {
    map.reserve(1024);
    spare.reserve(kMaxSpare);
    spans.reserve(32);
    lineStarts.reserve(32);
  }
};
Cache& C() {
  static Cache c;
  return c;
}

uint64_t Mix(uint64_t h, uint64_t v) {
  h ^= v + 0x9E3779B97F4A7C15ULL + (h << 6) + (h >> 2);
  return h;
}

// Sizes are rounded, so near values can share a key: font sizes 28 and 28.01 both become 448.
// Layout therefore compares the exact values before it accepts a hit.
uint64_t KeyOf(std::string_view text, const TextSettings& s, float bw, float bh) {
  Fnv1a f;
  f.Add(text);
  uint64_t h = f.value;
  h = Mix(h, static_cast<uint64_t>(std::lround(s.fontSize * 16)));
  h = Mix(h, static_cast<uint64_t>(std::lround(s.pixelScale * 4096)));
  h = Mix(h, (s.bold ? 1u : 0u) | (s.wordWrap ? 2u : 0u) | (s.richText ? 4u : 0u) |
                 (static_cast<uint64_t>(s.alignment) << 3) | (static_cast<uint64_t>(s.outline) << 8));
  h = Mix(h, static_cast<uint64_t>(std::lround(bw * 2)));
  h = Mix(h, static_cast<uint64_t>(std::lround(bh * 2)));
  return h;
}

// Has to cover each setting that Build reads; with one left out, Layout could return a layout made
// for other settings.
bool SameSettings(const TextSettings& a, const TextSettings& b) {
  return a.fontSize == b.fontSize && a.bold == b.bold && a.alignment == b.alignment && a.wordWrap == b.wordWrap &&
         a.richText == b.richText && a.pixelScale == b.pixelScale && a.outline == b.outline;
}

// The anchors count row by row, three to a row: value 5 is column 2 and row 1, so right and
// middle.
int HorizontalPart(TextAnchor a) { return static_cast<int>(a) % 3; }
int VerticalPart(TextAnchor a) { return static_cast<int>(a) / 3; }

// Works in pixels and in two steps. Glyphs first get pen positions from the left edge while the
// line starts are noted; then each line is measured and shifted to its alignment and baseline.
// Clearing the glyph vector keeps its capacity for reused entries.
void Build(TextLayout& out, std::string_view text, const TextSettings& s, float boxW, float boxH) {
  Cache& c = C();
  out.glyphs.clear();
  out.width = out.height = 0;
  out.lines = 0;
  auto& spans = c.spans;
  if (s.richText) {
    RichText::Parse(text, spans);
  } else {
    spans.clear();
    TextSpan all;
    all.end = static_cast<uint32_t>(text.size());
    spans.push_back(all);
  }
  Font* base = Font::Get(s.bold, static_cast<int>(std::lround(s.fontSize * s.pixelScale)));
  if (!base) return;
  auto& lines = c.lineStarts;
  lines.clear();
  lines.push_back(0);
  bool wrap = s.wordWrap && boxW > 0;
  float penX = 0;
  uint32_t prev = 0;
  Font* prevFont = nullptr;
  for (const TextSpan& sp : spans) {
    int px = sp.size > 0 ? static_cast<int>(std::lround(sp.size * s.pixelScale)) : base->pixelSize();
    Font* f = Font::Get(s.bold || sp.bold, px);
    if (!f) continue;
    std::string_view part = text.substr(sp.begin, sp.end - sp.begin);
    size_t i = 0;
    while (i < part.size()) {
      uint32_t cp = DecodeUtf8(part, i);
      if (cp == '\r') continue;
      if (cp == '\n') {
        lines.push_back(static_cast<int>(out.glyphs.size()));
        penX = 0;
        prev = 0;
        continue;
      }
      if (cp == '\t') cp = ' ';
      if (prev && prevFont == f) penX += f->Kerning(prev, cp);
      LaidGlyph g;
      g.font = f;
      // The layout keeps this address for as long as it is cached, so the font must not move its
      // glyphs.
      g.fill = &f->GetGlyph(cp);
      g.outline = s.outline > 0 && cp != ' ' ? &f->GetGlyph(cp, s.outline) : nullptr;
      g.hasColor = sp.hasColor;
      g.color = sp.color;
      float adv = g.fill->advance;
      // A space never triggers a wrap, and a line without glyphs takes one of whatever width, so a
      // box narrower than a letter does not produce empty lines.
      if (wrap && cp != ' ' && penX + adv > boxW && static_cast<int>(out.glyphs.size()) > lines.back()) {
        // Break after the last space of this line, or before this glyph for a long word.
        int start = lines.back();
        int brk = -1;
        for (int k = static_cast<int>(out.glyphs.size()) - 1; k >= start; --k)
          if (out.glyphs[k].fill->empty && out.glyphs[k].fill->advance > 0) {
            brk = k;
            break;
          }
        int next = brk >= start ? brk + 1 : static_cast<int>(out.glyphs.size());
        if (next > start) {
          // With advances of 25 and a box 100 wide, "ab cd" overflows at d (100 + 25). The break
          // follows the space, c moves from 75 to 0, and the pen goes from 100 back to 25 for d.
          float shift = next < static_cast<int>(out.glyphs.size()) ? out.glyphs[next].x : penX;
          for (size_t k = next; k < out.glyphs.size(); ++k) out.glyphs[k].x -= shift;
          penX -= shift;
          lines.push_back(next);
        }
      }
      g.x = penX;
      out.glyphs.push_back(g);
      penX += adv;
      prev = cp;
      prevFont = f;
    }
  }
  // Line metrics, then baselines and alignment.
  int nLines = static_cast<int>(lines.size());
  out.lines = nLines;
  float totalH = 0;
  float lineWidths[64];
  float lineAsc[64];
  float lineH[64];
  int n = static_cast<int>(out.glyphs.size());
  for (int l = 0; l < nLines; ++l) {
    int a = lines[l], b = l + 1 < nLines ? lines[l + 1] : n;
    float asc = base->ascent(), h = base->lineHeight(), w = 0;
    bool any = false;
    for (int k = a; k < b; ++k) {
      const LaidGlyph& g = out.glyphs[k];
      // The first glyph replaces the base font's metrics, so a line of small markup text is not
      // kept as tall as the base font; a line without glyphs keeps them.
      if (!any) {
        asc = g.font->ascent();
        h = g.font->lineHeight();
        any = true;
      }
      asc = std::max(asc, g.font->ascent());
      h = std::max(h, g.font->lineHeight());
      bool space = g.fill->empty;
      // Trailing spaces add nothing to the width, so centred and right-aligned lines are placed by
      // their visible text.
      if (!space) w = std::max(w, g.x + g.fill->advance);
    }
    if (l < 64) {
      lineWidths[l] = w;
      lineAsc[l] = asc;
      lineH[l] = h;
    }
    out.width = std::max(out.width, w);
    totalH += h;
  }
  out.height = totalH;
  float y0 = 0;
  int vp = VerticalPart(s.alignment), hp = HorizontalPart(s.alignment);
  // Middle takes half the spare height and bottom all of it: a box of 100 with text of 40 starts
  // at 30 or 60. Taller text starts at a negative offset, above the box.
  if (boxH > 0 && vp > 0) y0 = std::round((boxH - totalH) * (vp == 1 ? 0.5f : 1.0f));
  float top = y0;
  for (int l = 0; l < nLines; ++l) {
    int a = lines[l], b = l + 1 < nLines ? lines[l + 1] : n;
    int li = std::min(l, 63);
    float dx = 0;
    if (boxW > 0 && hp > 0) dx = std::round((boxW - lineWidths[li]) * (hp == 1 ? 0.5f : 1.0f));
    float baseline = std::round(top + lineAsc[li]);
    for (int k = a; k < b; ++k) {
      out.glyphs[k].x = std::round(out.glyphs[k].x + dx);
      out.glyphs[k].y = baseline;
    }
    top += lineH[li];
  }
}
}  // namespace

const TextLayout& TextRenderer::Layout(std::string_view text, const TextSettings& s, float boxW, float boxH) {
  Cache& c = C();
  uint64_t key = KeyOf(text, s, boxW, boxH);
  auto it = c.map.find(key);
  if (it != c.map.end()) {
    Entry& e = *it->second;
    if (e.text == text && SameSettings(e.settings, s) && e.boxW == boxW && e.boxH == boxH) {
      e.lastUsed = c.frame;
      return e.layout;
    }
    // A hash collision: the newer text takes the slot.
  }
  Entry* e = nullptr;
  if (it != c.map.end()) {
    // Overwritten in place, so a reference handed out earlier for this entry now shows the new
    // text.
    e = it->second.get();
  } else if (!c.spare.empty()) {
    EntryMap::node_type node = std::move(c.spare.back());
    c.spare.pop_back();
    // Giving the extracted node a new key lets the map take it back without allocating. The entry
    // sits behind a unique_ptr, so its address also survives a rehash.
    node.key() = key;
    e = c.map.insert(std::move(node)).position->second.get();
  } else {
    e = c.map.emplace(key, std::make_unique<Entry>()).first->second.get();
  }
  e->text.assign(text);
  e->settings = s;
  e->boxW = boxW;
  e->boxH = boxH;
  e->lastUsed = c.frame;
  Build(e->layout, text, s, boxW, boxH);
  return e->layout;
}

Vector2 TextRenderer::Measure(std::string_view text, const TextSettings& s, float wrapWidth) {
  float scale = s.pixelScale > 0 ? s.pixelScale : 1;
  // Passing 0 when nothing wraps keeps the width out of the cache key, so such text is laid out
  // once however wide the caller's box is.
  const TextLayout& l = Layout(text, s, s.wordWrap && wrapWidth > 0 ? wrapWidth * scale : 0, 0);
  return {l.width / scale, l.height / scale};
}

float TextRenderer::GrownFontSize(std::string_view text, const TextSettings& s, float scale, float w, float h) {
  if (scale <= 1.0f || text.empty() || w <= 0) return s.fontSize;
  // One line must stay within the width; wrapped text within the height (a single line's
  // height is left alone: label boxes are often drawn tighter than the font's line).
  const bool quebra = s.wordWrap;
  auto cabe = [&](float tamanho) {
    TextSettings t = s;
    t.fontSize = tamanho;
    const Vector2 m = Measure(text, t, quebra ? w : 0);
    return quebra ? (h <= 0 || m.y <= h) : m.x <= w * 0.96f;
  };
  if (!cabe(s.fontSize)) return s.fontSize;
  if (cabe(s.fontSize * scale)) return s.fontSize * scale;
  // At each step lo is known to fit and hi not to. Five halvings leave a gap of (scale - 1) / 32,
  // so with scale 2 the result is within about 3% of s.fontSize of a size that failed.
  float lo = 1.0f, hi = scale;
  for (int i = 0; i < 5; ++i) {
    const float mid = 0.5f * (lo + hi);
    (cabe(s.fontSize * mid) ? lo : hi) = mid;
  }
  return s.fontSize * lo;
}

void TextRenderer::Draw(std::string_view text, const TextSettings& s, const Rect& box, const Matrix4x4& m,
                        const Rect& clip, const DrawParams& p) {
  if (text.empty() || p.color.a <= 0.002f) return;
  float scale = s.pixelScale > 0 ? s.pixelScale : 1;
  TextSettings ls = s;
  // The radius is part of the settings, so each outline width has its own cached layout; a thin
  // effect still gets one pixel.
  ls.outline = p.effect == TextEffect::Outline ? std::max(1, static_cast<int>(std::lround(p.effectSize * scale))) : 0;
  const TextLayout& l = Layout(text, ls, box.width * scale, box.height * scale);
  if (l.glyphs.empty()) return;
  Cache& c = C();
  // GUI point -> screen through the 2-D part of the matrix.
  float a = m.at(0, 0), b = m.at(0, 1), tx = m.at(0, 3), cc = m.at(1, 0), d = m.at(1, 1), ty = m.at(1, 3);
  auto toScreen = [&](float gx, float gy, float& sx, float& sy) {
    sx = a * gx + b * gy + tx;
    sy = cc * gx + d * gy + ty;
  };
  // The effect fades with the text: an effect alpha of 0.5 under text at 0.5 gives 0.25.
  uint32_t effectRgba = Draw2D::PackColor(p.effectColor.WithAlpha(p.effectColor.a * p.color.a));
  uint32_t baseRgba = Draw2D::PackColor(p.color);
  float inv = 1.0f / scale;
  float shadowOff = p.effect == TextEffect::Shadow ? p.effectSize : 0;
  if (Recording()) {
    Drawn d;
    d.text = std::string(text);
    float bx0, by0, bx1, by1;
    toScreen(box.x, box.y, bx0, by0);
    toScreen(box.x + box.width, box.y + box.height, bx1, by1);
    d.box = Rect(std::min(bx0, bx1), std::min(by0, by1), std::abs(bx1 - bx0), std::abs(by1 - by0));
    float ix0 = 1e30f, iy0 = 1e30f, ix1 = -1e30f, iy1 = -1e30f;
    for (const LaidGlyph& g : l.glyphs) {
      if (!g.fill || g.fill->empty) continue;
      float x0, y0, x1, y1;
      toScreen(box.x + (g.x + g.fill->x0) * (1.0f / scale), box.y + (g.y + g.fill->y0) * (1.0f / scale), x0, y0);
      toScreen(box.x + (g.x + g.fill->x1) * (1.0f / scale), box.y + (g.y + g.fill->y1) * (1.0f / scale), x1, y1);
      ix0 = std::min({ix0, x0, x1}), iy0 = std::min({iy0, y0, y1});
      ix1 = std::max({ix1, x0, x1}), iy1 = std::max({iy1, y0, y1});
    }
    if (ix1 >= ix0) d.ink = Rect(ix0, iy0, ix1 - ix0, iy1 - iy0);
    d.clip = clip;
    // The matrix is read again because d names the record inside this block.
    d.pixelSize = s.fontSize * std::min(std::abs(a), std::abs(m.at(1, 1)));
    Gravados().push_back(std::move(d));
  }
  // Glyphs of one font share an atlas; quads are emitted per run of one font.
  size_t i = 0;
  while (i < l.glyphs.size()) {
    Font* f = l.glyphs[i].font;
    size_t j = i;
    while (j < l.glyphs.size() && l.glyphs[j].font == f) ++j;
    f->Flush();
    // Texture coordinates are worked out here from atlas pixels and not stored in the layout, so a
    // cached layout stays usable if the atlas size changes.
    float iw = 1.0f / f->atlasWidth(), ih = 1.0f / f->atlasHeight();
    c.verts.clear();
    c.idx.clear();
    auto emit = [&](const LaidGlyph& g, const Glyph& gl, float ox, float oy, uint32_t rgba) {
      float gx0 = box.x + (g.x + gl.x0) * inv + ox, gy0 = box.y + (g.y + gl.y0) * inv + oy;
      float gx1 = box.x + (g.x + gl.x1) * inv + ox, gy1 = box.y + (g.y + gl.y1) * inv + oy;
      float u0 = gl.ax * iw, v0 = gl.ay * ih;
      float u1 = (gl.ax + (gl.x1 - gl.x0)) * iw, v1 = (gl.ay + (gl.y1 - gl.y0)) * ih;
      uint32_t base = static_cast<uint32_t>(c.verts.size());
      Vertex2D q[4];
      toScreen(gx0, gy0, q[0].x, q[0].y);
      toScreen(gx1, gy0, q[1].x, q[1].y);
      toScreen(gx1, gy1, q[2].x, q[2].y);
      toScreen(gx0, gy1, q[3].x, q[3].y);
      q[0].u = u0, q[0].v = v0, q[1].u = u1, q[1].v = v0, q[2].u = u1, q[2].v = v1, q[3].u = u0, q[3].v = v1;
      for (Vertex2D& v : q) v.rgba = rgba;
      c.verts.insert(c.verts.end(), q, q + 4);
      const uint32_t k[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
      c.idx.insert(c.idx.end(), k, k + 6);
    };
    // Effects of the whole run are emitted before its fills, so no outline or shadow covers a
    // neighbouring letter of that run.
    if (p.effect == TextEffect::Outline) {
      for (size_t k = i; k < j; ++k)
        if (l.glyphs[k].outline && !l.glyphs[k].outline->empty)
          emit(l.glyphs[k], *l.glyphs[k].outline, 0, 0, effectRgba);
    } else if (p.effect == TextEffect::Shadow) {
      for (size_t k = i; k < j; ++k)
        if (!l.glyphs[k].fill->empty) emit(l.glyphs[k], *l.glyphs[k].fill, shadowOff, shadowOff, effectRgba);
    }
    for (size_t k = i; k < j; ++k) {
      const LaidGlyph& g = l.glyphs[k];
      if (g.fill->empty) continue;
      uint32_t rgba = baseRgba;
      // Markup replaces the text colour, which already contains the tints, so they are applied
      // separately here.
      if (g.hasColor) rgba = Draw2D::PackColor(g.color * p.tint);
      emit(g, *g.fill, 0, 0, rgba);
    }
    if (!c.idx.empty()) Draw2D::Triangles(f->atlas(), c.verts.data(), c.verts.size(), c.idx.data(), c.idx.size(), clip);
    i = j;
  }
}

// Clears when stopping as well as when starting, so drawn() has to be read before recording is
// turned off.
void TextRenderer::Record(bool on) {
  Recording() = on;
  Gravados().clear();
}
void TextRenderer::ClearDrawn() { Gravados().clear(); }
const std::vector<TextRenderer::Drawn>& TextRenderer::drawn() { return Gravados(); }

void TextRenderer::EndFrame() {
  Cache& c = C();
  ++c.frame;
  // Sweeping every 30 frames means an idle layout goes 121 to 150 frames after its last use; from
  // 1024 entries on, the sweep runs each frame.
  if (c.frame % kSweepEvery != 0 && c.map.size() < 1024) return;
  for (auto it = c.map.begin(); it != c.map.end();) {
    // Taken first, because extracting or erasing the node invalidates its iterator.
    auto next = std::next(it);
    if (c.frame - it->second->lastUsed > kStaleFrames) {
      if (c.spare.size() < kMaxSpare)
        c.spare.push_back(c.map.extract(it));
      else
        c.map.erase(it);
    }
    it = next;
  }
}

size_t TextRenderer::cachedLayouts() { return C().map.size(); }

}  // namespace eng
