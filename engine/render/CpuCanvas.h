#pragma once
// A frame put together by the CPU: rectangles cleared to flat colours, then the 2-D layer's
// textured triangles, sampled, tinted and blended the way the 2-D shader does it (bilinear
// or nearest sampling, clamped or repeated, colour times texture, source-alpha blending,
// scissor clips). The GL renderer shows the first frame this way when it holds nothing else
// (the splash): a software GL driver then compiles no shader before the first picture.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Draw2D.h"

namespace eng {

class CpuCanvas {
 public:
  // Past these the GPU is the faster way: Draw refuses the layer.
  static constexpr size_t kMaxTriangles = 4096;
  static constexpr double kMaxCoveredScreens = 3.0;

  // `width` × `height` pixels of opaque black.
  CpuCanvas(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }

  // Pixels [x, x + w) × [y, y + h), top-left origin, cut to the canvas; colour as the GPU
  // clears (opaque, each channel rounded to 8 bits).
  void Fill(int x, int y, int w, int h, const Color& c);
  // Draws the layer's batches over what is there. False, with the canvas unchanged, when the
  // layer is more than the CPU should draw (kMaxTriangles, kMaxCoveredScreens) or has an
  // index out of range.
  bool Draw(const std::vector<Batch2D>& batches, const std::vector<Vertex2D>& vertices,
            const std::vector<uint32_t>& indices);

  // Rows from the top, a word a pixel: 0xAARRGGBB (GL's BGRA in UNSIGNED_INT_8_8_8_8_REV,
  // what a window's buffer holds).
  const std::vector<uint32_t>& pixels() const { return px_; }
  // One pixel as 0xRRGGBBAA.
  uint32_t Pixel(int x, int y) const;

 private:
  struct Px {
    int x0, y0, x1, y1;
  };
  Px ClipOf(const Batch2D& b) const;
  void Triangle(const Batch2D& b, const Vertex2D& a, const Vertex2D& v1, const Vertex2D& v2, const Px& clip);

  int width_, height_;
  std::vector<uint32_t> px_;
};

}  // namespace eng
