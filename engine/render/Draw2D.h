#pragma once
// The 2-D layer drawn over the 3-D scene each frame: textured triangles in screen pixels
// (origin top-left, y down), each batch with its own scissor rectangle. The GUI fills it
// during its repaint pass; the renderer draws it after the scene and clears it.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

class Texture;

struct Vertex2D {
  float x, y;     // pixels, top-left origin
  float u, v;     // texture coordinates (v = 0 at the top of the picture)
  uint32_t rgba;  // 0xRRGGBBAA, multiplied with the texture
};

struct Batch2D {
  std::shared_ptr<Texture> texture;  // none: white
  Rect clip;                         // pixels; width <= 0: no clipping
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
};

class Draw2D {
 public:
  // Appends a quad; consecutive quads with the same texture and clip share one batch.
  static void Quad(const std::shared_ptr<Texture>& tex, const Vertex2D v[4], const Rect& clip);
  static void Triangles(const std::shared_ptr<Texture>& tex, const Vertex2D* v, size_t n, const uint32_t* idx,
                        size_t ni, const Rect& clip);
  static const std::vector<Vertex2D>& vertices();
  static const std::vector<uint32_t>& indices();
  static const std::vector<Batch2D>& batches();
  static void Clear();
  static uint32_t PackColor(const Color& c);
};

}  // namespace eng
