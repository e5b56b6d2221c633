// The CPU's frame must be the picture the GPU draws from the same 2-D layer: every pixel of
// a shape covered once (no seams, no double blending on shared edges), pictures sampled at
// the same points, clips rounded the same way, and a layer it refuses left undrawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "engine/render/CpuCanvas.h"
#include "engine/render/Texture.h"

using namespace eng;

namespace {

struct Layer {
  std::vector<Batch2D> batches;
  std::vector<Vertex2D> vertices;
  std::vector<uint32_t> indices;

  // A triangle (pixels, top-left origin) in its own batch.
  void Tri(Vector2 a, Vector2 b, Vector2 c, uint32_t rgba, std::shared_ptr<Texture> tex = nullptr, Rect clip = {}) {
    Batch2D bt;
    bt.texture = std::move(tex);
    bt.clip = clip;
    bt.firstIndex = static_cast<uint32_t>(indices.size());
    bt.indexCount = 3;
    for (Vector2 p : {a, b, c}) {
      indices.push_back(static_cast<uint32_t>(vertices.size()));
      vertices.push_back({p.x, p.y, 0, 0, rgba});
    }
    batches.push_back(bt);
  }
  // An axis-aligned quad with its picture spread over it, as the GUI draws one.
  void Quad(Rect r, uint32_t rgba, std::shared_ptr<Texture> tex = nullptr, Rect clip = {}) {
    Batch2D bt;
    bt.texture = std::move(tex);
    bt.clip = clip;
    bt.firstIndex = static_cast<uint32_t>(indices.size());
    bt.indexCount = 6;
    const uint32_t base = static_cast<uint32_t>(vertices.size());
    vertices.push_back({r.x, r.y, 0, 0, rgba});
    vertices.push_back({r.xMax(), r.y, 1, 0, rgba});
    vertices.push_back({r.xMax(), r.yMax(), 1, 1, rgba});
    vertices.push_back({r.x, r.yMax(), 0, 1, rgba});
    for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + k);
    batches.push_back(bt);
  }
  bool DrawOn(CpuCanvas& c) const { return c.Draw(batches, vertices, indices); }
};

uint32_t Red(uint32_t rgba) { return rgba >> 24; }
uint32_t Alpha(uint32_t rgba) { return rgba & 0xFF; }

}  // namespace

TEST(CpuCanvas, FillsAreCutToTheCanvasAndRoundedLikeGlClears) {
  CpuCanvas c(8, 6);
  EXPECT_EQ(c.Pixel(7, 5), 0x000000FFu) << "a new canvas is opaque black";
  c.Fill(-3, -2, 6, 5, Color(1.0f, 0.5f, 0.2f, 0.3f));
  // 0.5 · 255 = 127.5 rounds up, 0.2 · 255 = 51; alpha is always opaque, like a camera clear.
  EXPECT_EQ(c.Pixel(0, 0), 0xFF8033FFu);
  EXPECT_EQ(c.Pixel(2, 2), 0xFF8033FFu);
  EXPECT_EQ(c.Pixel(3, 2), 0x000000FFu);
  EXPECT_EQ(c.Pixel(2, 3), 0x000000FFu);
  c.Fill(6, 4, 10, 10, Color(0, 1, 0));
  EXPECT_EQ(c.Pixel(7, 5), 0x00FF00FFu);
  // Stored as the window holds it: B, G, R, A bytes in a 0xAARRGGBB word.
  EXPECT_EQ(c.pixels()[5 * 8 + 7], 0xFF00FF00u);
}

TEST(CpuCanvas, SharedEdgesAreCoveredExactlyOnce) {
  // Half-transparent white over black gives 128 where a pixel is drawn once, 191 where twice,
  // 0 where a seam is left. Fans around a centre share edges running every way.
  struct Case {
    const char* name;
    Vector2 centre;
    float radius;
    int spokes;
  };
  for (const Case& k :
       {Case{"a quad's diagonal", {0, 0}, 0, 0}, Case{"a fan on pixel centres", {8.5f, 8.5f}, 7, 8},
        Case{"a fan on pixel corners", {8, 8}, 6.5f, 12}, Case{"a fan off the grid", {8.3f, 7.7f}, 6.9f, 7}}) {
    Layer l;
    if (k.spokes == 0) {
      l.Quad(Rect(2, 3, 11, 9), 0xFFFFFF80u);
    } else {
      for (int i = 0; i < k.spokes; ++i) {
        const float a0 = 6.2831853f * static_cast<float>(i) / static_cast<float>(k.spokes);
        const float a1 = 6.2831853f * static_cast<float>(i + 1) / static_cast<float>(k.spokes);
        l.Tri(k.centre, {k.centre.x + k.radius * std::cos(a0), k.centre.y + k.radius * std::sin(a0)},
              {k.centre.x + k.radius * std::cos(a1), k.centre.y + k.radius * std::sin(a1)}, 0xFFFFFF80u);
      }
    }
    CpuCanvas c(17, 17);
    ASSERT_TRUE(l.DrawOn(c)) << k.name;
    int once = 0;
    for (int y = 0; y < 17; ++y)
      for (int x = 0; x < 17; ++x) {
        const uint32_t r = Red(c.Pixel(x, y));
        EXPECT_TRUE(r == 0 || r == 128) << k.name << ": pixel " << x << "," << y << " is " << r;
        once += r == 128;
      }
    if (k.spokes == 0) {
      EXPECT_EQ(once, 11 * 9) << k.name;
    }
    EXPECT_GT(once, 0) << k.name;
  }
}

TEST(CpuCanvas, PicturesAreSampledAtPixelCentresLikeGl) {
  // Two texels, red and blue, read from the first row (v = 0 is the picture's top).
  const uint8_t two[8] = {255, 0, 0, 255, 0, 0, 255, 255};
  auto tex = Texture::FromPixels(2, 1, two);
  struct Case {
    Texture::Filter filter;
    uint32_t expected[4];  // the red channel of the four pixels the two texels spread over
  };
  // Bilinear, clamped: pixel centres fall at texel positions -0.25, 0.25, 0.75, 1.25.
  for (const Case& k :
       {Case{Texture::Filter::Linear, {255, 191, 64, 0}}, Case{Texture::Filter::Nearest, {255, 255, 0, 0}}}) {
    tex->filter = k.filter;
    Layer l;
    l.Quad(Rect(0, 0, 4, 1), 0xFFFFFFFFu, tex);
    CpuCanvas c(4, 1);
    ASSERT_TRUE(l.DrawOn(c));
    for (int x = 0; x < 4; ++x) {
      EXPECT_NEAR(static_cast<double>(Red(c.Pixel(x, 0))), k.expected[x], 1.0) << "pixel " << x;
      EXPECT_NEAR(static_cast<double>(c.Pixel(x, 0) >> 8 & 0xFF), 255.0 - k.expected[x], 1.0) << "pixel " << x;
    }
  }
  // Repeated, the picture wraps: the end pixels take a quarter of the texel across the edge.
  tex->filter = Texture::Filter::Linear;
  tex->wrap = Texture::Wrap::Repeat;
  Layer l;
  l.Quad(Rect(0, 0, 4, 1), 0xFFFFFFFFu, tex);
  CpuCanvas c(4, 1);
  ASSERT_TRUE(l.DrawOn(c));
  EXPECT_NEAR(static_cast<double>(Red(c.Pixel(0, 0))), 191.0, 1.0);
  EXPECT_NEAR(static_cast<double>(Red(c.Pixel(3, 0))), 64.0, 1.0);
}

TEST(CpuCanvas, ColourTintsThePictureAndItsAlphaBlendsOverWhatIsThere) {
  const uint8_t px[4] = {255, 255, 255, 128};
  auto tex = Texture::FromPixels(1, 1, px);
  CpuCanvas c(2, 1);
  c.Fill(0, 0, 2, 1, Color(0, 0, 1));
  Layer l;
  l.Quad(Rect(0, 0, 1, 1), 0xFF0000FFu, tex);  // red tint, the picture's half alpha
  l.Quad(Rect(1, 0, 1, 1), 0x00FF0000u);       // fully transparent: nothing changes
  ASSERT_TRUE(l.DrawOn(c));
  const uint32_t p = c.Pixel(0, 0);
  EXPECT_NEAR(static_cast<double>(Red(p)), 128.0, 1.0);
  EXPECT_NEAR(static_cast<double>(p >> 8 & 0xFF), 127.0, 1.0) << "the blue behind shows through";
  EXPECT_NEAR(static_cast<double>(Alpha(p)), 255.0, 0.0);
  EXPECT_EQ(c.Pixel(1, 0), 0x0000FFFFu);
}

TEST(CpuCanvas, ClipsAreTheRenderersScissorRectangles) {
  struct Case {
    Rect clip;
    int x0, y0, x1, y1;  // the pixels drawn, end exclusive
  };
  // The renderer truncates the corner and rounds the size, in rows counted from the bottom.
  for (const Case& k : {Case{Rect(2, 3, 4, 2), 2, 3, 6, 5}, Case{Rect(2.7f, 1.2f, 3.6f, 2.6f), 2, 1, 6, 4},
                        Case{Rect(-4, -4, 6, 6), 0, 0, 2, 2}, Case{Rect(), 0, 0, 10, 8}}) {
    Layer l;
    l.Quad(Rect(0, 0, 10, 8), 0xFFFFFFFFu, nullptr, k.clip);
    CpuCanvas c(10, 8);
    ASSERT_TRUE(l.DrawOn(c));
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 10; ++x) {
        const bool in = x >= k.x0 && x < k.x1 && y >= k.y0 && y < k.y1;
        EXPECT_EQ(Red(c.Pixel(x, y)), in ? 255u : 0u) << "clip " << k.clip.x << "," << k.clip.y << " " << k.clip.width
                                                      << "x" << k.clip.height << " at " << x << "," << y;
      }
  }
}

TEST(CpuCanvas, CornersOffEveryScreenAreClippedOrDropped) {
  struct Case {
    const char* name;
    Vector2 a, b, c;
    uint32_t expectedRed;  // of every pixel
  };
  const float nan = std::nanf(""), inf = std::numeric_limits<float>::infinity();
  for (const Case& k : {Case{"far beyond the screen", {-1e30f, -1e30f}, {1e30f, -1e30f}, {0, 1e30f}, 255},
                        Case{"a corner that is not a number", {0, 0}, {nan, 0}, {0, 8}, 0},
                        Case{"a corner at infinity", {0, 0}, {inf, 0}, {0, 8}, 0}}) {
    Layer l;
    l.Tri(k.a, k.b, k.c, 0xFFFFFFFFu);
    CpuCanvas c(6, 4);
    l.DrawOn(c);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 6; ++x) ASSERT_EQ(Red(c.Pixel(x, y)), k.expectedRed) << k.name << " at " << x << "," << y;
  }
}

TEST(CpuCanvas, ALayerItRefusesLeavesTheCanvasAsItWas) {
  struct Case {
    const char* name;
    Layer layer;
  };
  std::vector<Case> cases;
  {
    Layer l;
    l.Quad(Rect(0, 0, 4, 4), 0xFFFFFFFFu);
    l.indices.back() = 99;
    cases.push_back({"an index past the vertices", l});
  }
  {
    Layer l;
    l.Quad(Rect(0, 0, 4, 4), 0xFFFFFFFFu);
    l.batches.back().indexCount = 18;
    cases.push_back({"a batch past the indices", l});
  }
  {
    Layer l;
    for (size_t i = 0; i < CpuCanvas::kMaxTriangles / 2 + 1; ++i) l.Quad(Rect(0, 0, 1, 1), 0xFFFFFFFFu);
    cases.push_back({"too many triangles", l});
  }
  {
    Layer l;
    for (int i = 0; i < 4; ++i) l.Quad(Rect(-2, -2, 20, 20), 0xFFFFFFFFu);
    cases.push_back({"more screens of pixels than the CPU should draw", l});
  }
  for (Case& k : cases) {
    k.layer.Quad(Rect(0, 0, 2, 2), 0xFF0000FFu);  // drawn first were the layer accepted
    std::rotate(k.layer.batches.begin(), k.layer.batches.end() - 1, k.layer.batches.end());
    CpuCanvas c(8, 8);
    EXPECT_FALSE(k.layer.DrawOn(c)) << k.name;
    for (uint32_t p : c.pixels()) ASSERT_EQ(p, 0xFF000000u) << k.name;
  }
  Layer fine;
  fine.Quad(Rect(0, 0, 8, 8), 0xFFFFFFFFu);
  CpuCanvas c(8, 8);
  EXPECT_TRUE(fine.DrawOn(c));
}
