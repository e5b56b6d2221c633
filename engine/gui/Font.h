#pragma once
// A DejaVu Sans face (regular or bold) at one pixel size: glyphs rasterised on demand into a
// growing atlas, each also in an outlined variant for legible text over the scene.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace eng {

class Texture;

struct Glyph {
  float advance = 0;                     // pixels
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // quad relative to the pen on the baseline, y down
  int ax = 0, ay = 0;                    // top-left of the bitmap in the atlas
  bool empty = true;                     // nothing to draw (space)
};

class Font {
 public:
  // Cached per weight and size; none (and one log line) when the font file is missing.
  static Font* Get(bool bold, int pixelSize);
  // Drops every cached size (tests).

  int pixelSize() const { return size_; }
  float ascent() const { return ascent_; }
  float lineHeight() const { return lineHeight_; }

  // The glyph of `codepoint` (a fallback '?' when the face lacks it), or its outline grown by
  // `outline` pixels. Rasterised on first use.
  const Glyph& GetGlyph(uint32_t codepoint, int outline = 0);
  float Kerning(uint32_t a, uint32_t b);

  // The atlas with every glyph so far; call Flush() after adding glyphs and before drawing.
  const std::shared_ptr<Texture>& atlas() const { return atlas_; }
  int atlasWidth() const { return aw_; }
  int atlasHeight() const { return ah_; }
  void Flush();

  ~Font();

 private:
  Font(const void* fontInfo, bool bold, int size);
  bool Place(int w, int h, int& x, int& y);
  const Glyph& Rasterise(uint32_t codepoint, int outline, uint64_t key);

  const void* info_;
  bool bold_;
  int size_;
  float scale_ = 1, ascent_ = 0, descent_ = 0, lineHeight_ = 0;
  std::unordered_map<uint64_t, Glyph> glyphs_;
  std::unordered_map<uint64_t, float> kern_;
  std::vector<uint8_t> pixels_;  // RGBA, white with coverage in alpha
  int aw_ = 256, ah_ = 256;
  int shelfX_ = 1, shelfY_ = 1, shelfH_ = 0;
  bool dirty_ = false;
  std::shared_ptr<Texture> atlas_;
};

}  // namespace eng
