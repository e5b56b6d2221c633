/*
 * Turns TrueType outlines into glyph pictures packed into one growing texture per weight and size.
 * Get finds or builds a Font over a face shared by all sizes of that weight. GetGlyph rasterises a
 * glyph on first use into pixels_, at a spot chosen by Place, and Flush uploads those pixels. New
 * glyphs exist only in main memory until then, so Flush belongs after the glyphs are fetched and
 * before they are drawn.
 */
#include "engine/gui/Font.h"

#include <stb/stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/Texture.h"
#include "engine/services/StartupTimer.h"

namespace eng {

namespace {
// info points into data, so the bytes must stay unchanged in place for as long as a Font uses the
// face.
struct Face {
  std::vector<unsigned char> data;
  stbtt_fontinfo info{};
  bool ok = false;
};

// The game ships its fonts in data/Fonts when packaged; the system copy serves otherwise.
Face* LoadFace(bool bold) {
  static Face faces[2];
  static bool tried[2] = {false, false};
  int i = bold ? 1 : 0;
  // A failure is remembered too, so the files are searched and the error logged once per weight.
  if (tried[i]) return faces[i].ok ? &faces[i] : nullptr;
  tried[i] = true;
  const char* file = bold ? "DejaVuSans-Bold" : "DejaVuSans";
  std::vector<std::string> candidates;
  if (auto p = Resources::FindFile(std::string("Fonts/") + file, {".ttf"})) candidates.push_back(p->string());
  candidates.push_back(std::string("/usr/share/fonts/truetype/dejavu/") + file + ".ttf");
  for (const std::string& path : candidates) {
    auto bytes = Resources::ReadFile(path);
    if (!bytes || bytes->empty()) continue;
    faces[i].data = std::move(*bytes);
    // A file that does not parse falls through to the next candidate.
    if (stbtt_InitFont(&faces[i].info, faces[i].data.data(), stbtt_GetFontOffsetForIndex(faces[i].data.data(), 0))) {
      faces[i].ok = true;
      return &faces[i];
    }
  }
  Log::Error(std::string("font ") + file + ".ttf not found (install fonts-dejavu-core or put it in data/Fonts)");
  return nullptr;
}

std::map<int, std::unique_ptr<Font>>& Cache() {
  static std::map<int, std::unique_ptr<Font>> c;
  return c;
}
}  // namespace

Font* Font::Get(bool bold, int pixelSize) {
  StartupTimer::Phase phase(StartupTimer::kTexturesAndFonts);
  // Clamped before the key is made, so sizes 1 and 4 share one font.
  pixelSize = std::clamp(pixelSize, 4, 256);
  // The low bit holds the weight: size 20 gives 40 for regular and 41 for bold.
  int key = pixelSize * 2 + (bold ? 1 : 0);
  auto& c = Cache();
  auto it = c.find(key);
  if (it != c.end()) return it->second.get();
  Face* f = LoadFace(bold);
  if (!f) return nullptr;
  Font* font = new Font(&f->info, bold, pixelSize);
  c[key].reset(font);
  return font;
}

Font::Font(const void* fontInfo, bool bold, int size) : info_(fontInfo), bold_(bold), size_(size) {
  auto* info = static_cast<const stbtt_fontinfo*>(info_);
  scale_ = stbtt_ScaleForPixelHeight(info, static_cast<float>(size));
  int asc = 0, desc = 0, gap = 0;
  stbtt_GetFontVMetrics(info, &asc, &desc, &gap);
  ascent_ = asc * scale_;
  descent_ = desc * scale_;
  // desc is negative below the baseline, so subtracting it adds its depth: 1900 - (-500) + 0 makes
  // 2400 font units.
  lineHeight_ = (asc - desc + gap) * scale_;
  // Pages start small and grow downwards as glyphs arrive: a font first asked for during a run
  // (a banner's size) costs a megabyte to set up and upload, not four.
  aw_ = ah_ = size >= 48 ? 512 : 256;
  pixels_.assign(static_cast<size_t>(aw_) * ah_ * 4, 0);
  // White everywhere with zero alpha: the glyph's shape lives in alpha alone, so blending
  // neighbouring texels does not darken its edges.
  for (size_t p = 0; p < pixels_.size(); p += 4) pixels_[p] = pixels_[p + 1] = pixels_[p + 2] = 255;
  atlas_ = Texture::FromPixels(aw_, ah_, pixels_.data());
  atlas_->SetName(std::string("font ") + (bold ? "bold " : "") + std::to_string(size));
}

Font::~Font() = default;

// Packs glyphs left to right in rows as high as their tallest glyph, with a one-pixel gap. Rows
// are never revisited, so space above shorter glyphs stays empty.
bool Font::Place(int w, int h, int& x, int& y) {
  if (w + 2 > aw_) return false;
  // On a page 256 wide with shelfX_ at 240, a glyph 20 wide would need 261 and so opens a new row.
  if (shelfX_ + w + 1 > aw_) {
    shelfY_ += shelfH_ + 1;
    shelfX_ = 1;
    shelfH_ = 0;
  }
  // Loops because one doubling may not be enough; the height stops growing at 4096.
  while (shelfY_ + h + 1 > ah_) {
    if (ah_ >= 4096) return false;
    // Grow downwards: rows keep their place, so glyphs already placed stay valid.
    ah_ *= 2;
    std::vector<uint8_t> grown(static_cast<size_t>(aw_) * ah_ * 4, 0);
    for (size_t p = 0; p < grown.size(); p += 4) grown[p] = grown[p + 1] = grown[p + 2] = 255;
    // A plain copy works because the width, and so the length of a pixel row, has not changed.
    std::copy(pixels_.begin(), pixels_.end(), grown.begin());
    pixels_.swap(grown);
    dirty_ = true;
  }
  x = shelfX_;
  y = shelfY_;
  shelfX_ += w + 1;
  shelfH_ = std::max(shelfH_, h);
  return true;
}

const Glyph& Font::GetGlyph(uint32_t codepoint, int outline) {
  outline = std::clamp(outline, 0, 16);
  // The outline sits above the 32 bits of the code point, so each outline width of a letter has
  // its own entry.
  uint64_t key = (static_cast<uint64_t>(outline) << 32) | codepoint;
  auto it = glyphs_.find(key);
  if (it != glyphs_.end()) return it->second;
  return Rasterise(codepoint, outline, key);
}

const Glyph& Font::Rasterise(uint32_t codepoint, int outline, uint64_t key) {
  StartupTimer::Phase phase(StartupTimer::kTexturesAndFonts);
  auto* info = static_cast<const stbtt_fontinfo*>(info_);
  int gi = stbtt_FindGlyphIndex(info, static_cast<int>(codepoint));
  // Leaving out '?' prevents endless recursion when the face lacks that too.
  if (gi == 0 && codepoint != '?' && codepoint > 32) {
    // The face lacks it: draw the fallback, cached under this code point.
    Glyph g = GetGlyph('?', outline);
    return glyphs_[key] = g;
  }
  Glyph g;
  int adv = 0, lsb = 0;
  stbtt_GetGlyphHMetrics(info, gi, &adv, &lsb);
  g.advance = adv * scale_;
  int x0, y0, x1, y1;
  stbtt_GetGlyphBitmapBox(info, gi, scale_, scale_, &x0, &y0, &x1, &y1);
  int w = x1 - x0, h = y1 - y0;
  // A space has no box: it keeps its advance and takes no room in the atlas.
  if (w > 0 && h > 0) {
    int pad = outline;
    int bw = w + 2 * pad, bh = h + 2 * pad;
    std::vector<uint8_t> cov(static_cast<size_t>(w) * h);
    stbtt_MakeGlyphBitmap(info, cov.data(), w, h, w, scale_, scale_, gi);
    std::vector<uint8_t> out(static_cast<size_t>(bw) * bh, 0);
    if (pad == 0) {
      out = cov;
    } else {
      // Outline: the coverage grown by a disc of radius `outline`, with a soft rim. Each covered
      // pixel spreads over the disc's taps (its weights worked out once; the ones that weigh
      // nothing left out, which keeps every tap within the padded box).
      struct Tap {
        int dx, dy;
        float fall;
      };
      std::vector<Tap> disco;
      for (int dy = -pad - 1; dy <= pad + 1; ++dy)
        for (int dx = -pad - 1; dx <= pad + 1; ++dx) {
          const float d = std::sqrt(static_cast<float>(dx * dx + dy * dy));
          // Full weight up to the radius, fading to nothing one pixel beyond: for an outline of 2,
          // the tap (2,1) at distance 2.24 weighs 0.76 and (2,2) at 2.83 weighs 0.17.
          const float fall = std::clamp(pad + 1.0f - d, 0.0f, 1.0f);
          if (fall > 0.0f) disco.push_back({dx, dy, fall});
        }
      std::vector<float> best(out.size(), 0.0f);
      for (int sy = 0; sy < h; ++sy)
        for (int sx = 0; sx < w; ++sx) {
          const uint8_t c = cov[static_cast<size_t>(sy) * w + sx];
          if (!c) continue;
          for (const Tap& t : disco) {
            float& b = best[static_cast<size_t>(sy + pad - t.dy) * bw + (sx + pad - t.dx)];
            // The strongest tap wins; adding them up would turn the soft rim solid.
            b = std::max(b, c * t.fall);
          }
        }
      for (size_t i = 0; i < out.size(); ++i) out[i] = static_cast<uint8_t>(std::min(255.0f, best[i]));
    }
    int ax = 0, ay = 0;
    if (Place(bw, bh, ax, ay)) {
      // Only the alpha byte is written. pixels_ must be indexed after Place, which may have
      // replaced the buffer.
      for (int y = 0; y < bh; ++y)
        for (int x = 0; x < bw; ++x) pixels_[(static_cast<size_t>(ay + y) * aw_ + ax + x) * 4 + 3] = out[y * bw + x];
      dirty_ = true;
      g.ax = ax;
      g.ay = ay;
      // The quad widens by the padding on each side, so an outlined glyph lines up with its plain
      // one; the advance does not change.
      g.x0 = static_cast<float>(x0 - pad);
      g.y0 = static_cast<float>(y0 - pad);
      g.x1 = static_cast<float>(x1 + pad);
      g.y1 = static_cast<float>(y1 + pad);
      g.empty = false;
    } else {
      // The glyph is still cached below, with its advance but no picture, so it is not tried
      // again.
      Log::Warning("font atlas full at size " + std::to_string(size_));
    }
  }
  return glyphs_[key] = g;
}

// Order matters in the key, since "AV" and "VA" are different pairs. Zero results are cached as
// well.
float Font::Kerning(uint32_t a, uint32_t b) {
  uint64_t key = (static_cast<uint64_t>(a) << 32) | b;
  auto it = kern_.find(key);
  if (it != kern_.end()) return it->second;
  auto* info = static_cast<const stbtt_fontinfo*>(info_);
  float k = stbtt_GetCodepointKernAdvance(info, static_cast<int>(a), static_cast<int>(b)) * scale_;
  kern_[key] = k;
  return k;
}

void Font::Flush() {
  if (!dirty_) return;
  dirty_ = false;
  // Sends the whole page with its current height, which Place may have increased since the last
  // upload.
  atlas_->SetPixels(aw_, ah_, pixels_.data());
}

}  // namespace eng
