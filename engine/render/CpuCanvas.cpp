#include "engine/render/CpuCanvas.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Texture.h"

namespace eng {

namespace {

constexpr uint32_t kOpaqueBlack = 0xFF000000u;

// x · y / 255, rounded, for bytes.
uint32_t Mul255(uint32_t x, uint32_t y) {
  const uint32_t t = x * y + 128;
  return (t + (t >> 8)) >> 8;
}

int Wrapped(int i, int n, Texture::Wrap w) {
  if (w == Texture::Wrap::Repeat) return ((i % n) + n) % n;
  return std::clamp(i, 0, n - 1);
}

// What GL's texture() gives at (u, v), v = 0 being the picture's first row: 0xRRGGBBAA.
// Bilinear weights in 256ths, as software drivers do for 8-bit pictures.
uint32_t Sample(const Texture& t, float u, float v) {
  const int w = t.width(), h = t.height();
  const uint8_t* p = t.pixels().data();
  auto texel = [&](int x, int y) {
    return p + (static_cast<size_t>(Wrapped(y, h, t.wrap)) * static_cast<size_t>(w) +
                static_cast<size_t>(Wrapped(x, w, t.wrap))) *
                   4;
  };
  auto pack = [](uint32_t r, uint32_t g, uint32_t b, uint32_t a) { return (r << 24) | (g << 16) | (b << 8) | a; };
  if (t.filter == Texture::Filter::Nearest) {
    const uint8_t* q = texel(static_cast<int>(std::floor(u * static_cast<float>(w))),
                             static_cast<int>(std::floor(v * static_cast<float>(h))));
    return pack(q[0], q[1], q[2], q[3]);
  }
  const float s = u * static_cast<float>(w) - 0.5f, r = v * static_cast<float>(h) - 0.5f;
  const float fs = std::floor(s), fr = std::floor(r);
  const int x0 = static_cast<int>(fs), y0 = static_cast<int>(fr);
  const uint32_t ax = static_cast<uint32_t>((s - fs) * 256.0f), ay = static_cast<uint32_t>((r - fr) * 256.0f);
  const uint8_t *c00 = texel(x0, y0), *c10 = texel(x0 + 1, y0), *c01 = texel(x0, y0 + 1), *c11 = texel(x0 + 1, y0 + 1);
  uint32_t out = 0;
  for (int k = 0; k < 4; ++k) {
    const uint32_t top = c00[k] * (256 - ax) + c10[k] * ax, bottom = c01[k] * (256 - ax) + c11[k] * ax;
    out = (out << 8) | ((top * (256 - ay) + bottom * ay + 32768) >> 16);
  }
  return out;
}

// Source (0xRRGGBBAA) over destination (0xAARRGGBB), as GL blends with
// (SRC_ALPHA, ONE_MINUS_SRC_ALPHA) for colour and (ONE, ONE_MINUS_SRC_ALPHA) for alpha.
uint32_t Over(uint32_t src, uint32_t dst) {
  const uint32_t sa = src & 0xFF;
  if (sa == 0) return dst;
  const uint32_t keep = 255 - sa;
  const uint32_t r = Mul255(src >> 24, sa) + Mul255((dst >> 16) & 0xFF, keep);
  const uint32_t g = Mul255((src >> 16) & 0xFF, sa) + Mul255((dst >> 8) & 0xFF, keep);
  const uint32_t b = Mul255((src >> 8) & 0xFF, sa) + Mul255(dst & 0xFF, keep);
  const uint32_t a = sa + Mul255(dst >> 24, keep);
  return (std::min(a, 255u) << 24) | (std::min(r, 255u) << 16) | (std::min(g, 255u) << 8) | std::min(b, 255u);
}

// An edge owns the pixel centres lying exactly on it when it runs down, or left along a row:
// of two triangles sharing an edge (drawn the same way round) exactly one owns it, so no
// pixel is blended twice and none is left out.
bool Owns(double dx, double dy) { return dy > 0.0 || (dy == 0.0 && dx < 0.0); }

bool IsWhite(const Texture* t) { return !t || t == Texture::White().get(); }

}  // namespace

CpuCanvas::CpuCanvas(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      px_(static_cast<size_t>(width_) * static_cast<size_t>(height_), kOpaqueBlack) {}

void CpuCanvas::Fill(int x, int y, int w, int h, const Color& c) {
  const int x0 = std::max(x, 0), y0 = std::max(y, 0);
  const int x1 = std::min(x + w, width_), y1 = std::min(y + h, height_);
  if (x0 >= x1) return;
  const uint32_t word =
      kOpaqueBlack | (uint32_t{Mathf::ToByte(c.r)} << 16) | (uint32_t{Mathf::ToByte(c.g)} << 8) | Mathf::ToByte(c.b);
  for (int row = y0; row < y1; ++row)
    std::fill_n(px_.begin() + static_cast<ptrdiff_t>(row) * width_ + x0, x1 - x0, word);
}

uint32_t CpuCanvas::Pixel(int x, int y) const {
  const uint32_t p = px_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
  return (p << 8) | (p >> 24);
}

CpuCanvas::Px CpuCanvas::ClipOf(const Batch2D& b) const {
  Px c{0, 0, width_, height_};
  if (b.clip.width > 0.0f && b.clip.height > 0.0f) {
    // The rectangle GL's scissor gets from the renderer, rounded the same way.
    const int x = static_cast<int>(b.clip.x), w = static_cast<int>(b.clip.width + 0.5f);
    const int glY = static_cast<int>(static_cast<float>(height_) - (b.clip.y + b.clip.height));
    const int h = static_cast<int>(b.clip.height + 0.5f);
    c = {std::max(x, 0), std::max(height_ - (glY + h), 0), std::min(x + w, width_), std::min(height_ - glY, height_)};
  }
  return c;
}

bool CpuCanvas::Draw(const std::vector<Batch2D>& batches, const std::vector<Vertex2D>& vertices,
                     const std::vector<uint32_t>& indices) {
  // Refuse before touching a pixel: a half-drawn layer would be worse than the GPU's.
  size_t triangles = 0;
  double covered = 0.0;
  const float fw = static_cast<float>(width_), fh = static_cast<float>(height_);
  for (const Batch2D& b : batches) {
    if (static_cast<size_t>(b.firstIndex) + b.indexCount > indices.size()) return false;
    triangles += b.indexCount / 3;
    for (uint32_t k = 0; k + 2 < b.indexCount; k += 3) {
      const Vertex2D* t[3];
      for (uint32_t j = 0; j < 3; ++j) {
        const uint32_t i = indices[b.firstIndex + k + j];
        if (i >= vertices.size()) return false;
        t[j] = &vertices[i];
      }
      // The triangle's area, but no more than the part of its bounds on the canvas.
      const double area = 0.5 * std::fabs((static_cast<double>(t[1]->x) - t[0]->x) * (t[2]->y - t[0]->y) -
                                          (static_cast<double>(t[1]->y) - t[0]->y) * (t[2]->x - t[0]->x));
      const float x0 = std::max(std::min({t[0]->x, t[1]->x, t[2]->x}), 0.0f);
      const float x1 = std::min(std::max({t[0]->x, t[1]->x, t[2]->x}), fw);
      const float y0 = std::max(std::min({t[0]->y, t[1]->y, t[2]->y}), 0.0f);
      const float y1 = std::min(std::max({t[0]->y, t[1]->y, t[2]->y}), fh);
      covered +=
          std::min(area, std::max(0.0, static_cast<double>(x1) - x0) * std::max(0.0, static_cast<double>(y1) - y0));
    }
  }
  if (triangles > kMaxTriangles) return false;
  if (covered > kMaxCoveredScreens * static_cast<double>(width_) * static_cast<double>(height_)) return false;
  for (const Batch2D& b : batches) {
    const Px clip = ClipOf(b);
    if (clip.x0 >= clip.x1 || clip.y0 >= clip.y1) continue;
    for (uint32_t k = 0; k + 2 < b.indexCount; k += 3)
      Triangle(b, vertices[indices[b.firstIndex + k]], vertices[indices[b.firstIndex + k + 1]],
               vertices[indices[b.firstIndex + k + 2]], clip);
  }
  return true;
}

void CpuCanvas::Triangle(const Batch2D& batch, const Vertex2D& a, const Vertex2D& v1, const Vertex2D& v2,
                         const Px& clip) {
  const Vertex2D* b = &v1;
  const Vertex2D* c = &v2;
  double area = (static_cast<double>(b->x) - a.x) * (static_cast<double>(c->y) - a.y) -
                (static_cast<double>(b->y) - a.y) * (static_cast<double>(c->x) - a.x);
  if (!std::isfinite(area) || area == 0.0) return;  // no area, or a corner not on any screen
  if (area < 0.0) std::swap(b, c), area = -area;
  const Vertex2D* v[3] = {&a, b, c};
  // Edge k runs from the vertex after k to the one after that; its value at a pixel centre,
  // over the area, is vertex k's weight there: w = k0 - ey · cx on a row.
  double ex[3], ey[3], ox[3], oy[3];
  bool own[3];
  for (int k = 0; k < 3; ++k) {
    const Vertex2D& p = *v[(k + 1) % 3];
    const Vertex2D& q = *v[(k + 2) % 3];
    ex[k] = static_cast<double>(q.x) - p.x;
    ey[k] = static_cast<double>(q.y) - p.y;
    ox[k] = p.x;
    oy[k] = p.y;
    own[k] = Owns(ex[k], ey[k]);
  }
  const double minY = std::min({a.y, b->y, c->y}), maxY = std::max({a.y, b->y, c->y});
  const double rowFrom = std::max<double>(clip.y0, std::ceil(minY - 0.5));
  const double rowTo = std::min<double>(clip.y1 - 1, std::floor(maxY - 0.5));
  if (rowFrom > rowTo) return;
  const int py0 = static_cast<int>(rowFrom), py1 = static_cast<int>(rowTo);

  const Texture* tex = batch.texture.get();
  const bool white = IsWhite(tex);
  if (!white && (tex->width() <= 0 || tex->height() <= 0 ||
                 tex->pixels().size() < static_cast<size_t>(tex->width()) * static_cast<size_t>(tex->height()) * 4))
    return;  // the GPU would sample nothing sensible either
  const bool flat = a.rgba == b->rgba && a.rgba == c->rgba;
  const uint32_t flatColour = a.rgba;
  const double inv = 1.0 / area;
  for (int y = py0; y <= py1; ++y) {
    const double cy = y + 0.5;
    double k0[3];
    for (int k = 0; k < 3; ++k) k0[k] = ex[k] * (cy - oy[k]) + ey[k] * ox[k];
    auto inside = [&](int x) {
      const double cx = x + 0.5;
      for (int k = 0; k < 3; ++k) {
        const double w = k0[k] - ey[k] * cx;
        if (!(w > 0.0 || (w == 0.0 && own[k]))) return false;
      }
      return true;
    };
    // The row's run from where each edge crosses it, widened by a pixel against rounding,
    // then trimmed at both ends by the exact test (a triangle's run on a row is one piece).
    double lo = clip.x0, hi = clip.x1 - 1;
    for (int k = 0; k < 3; ++k) {
      if (ey[k] == 0.0) continue;
      const double cross = k0[k] / ey[k] - 0.5;  // the pixel index where the edge passes
      if (ey[k] < 0.0)
        lo = std::max(lo, std::ceil(cross) - 1.0);
      else
        hi = std::min(hi, std::floor(cross) + 1.0);
    }
    if (lo > hi) continue;
    int x0 = static_cast<int>(lo), x1 = static_cast<int>(hi);
    while (x0 <= x1 && !inside(x0)) ++x0;
    while (x1 >= x0 && !inside(x1)) --x1;
    if (x0 > x1) continue;
    uint32_t* row = px_.data() + static_cast<size_t>(y) * static_cast<size_t>(width_);
    if (white && flat) {
      if ((flatColour & 0xFF) == 0xFF) {
        std::fill(row + x0, row + x1 + 1, Over(flatColour, 0));
      } else {
        for (int x = x0; x <= x1; ++x) row[x] = Over(flatColour, row[x]);
      }
      continue;
    }
    // Weights of vertices 0 and 1 at the run's first centre, and their step along the row.
    const double cx0 = x0 + 0.5;
    double l0 = (k0[0] - ey[0] * cx0) * inv, l1 = (k0[1] - ey[1] * cx0) * inv;
    const double d0 = -ey[0] * inv, d1 = -ey[1] * inv;
    for (int x = x0; x <= x1; ++x, l0 += d0, l1 += d1) {
      const float w0 = static_cast<float>(l0), w1 = static_cast<float>(l1), w2 = 1.0f - w0 - w1;
      uint32_t colour = flatColour;
      if (!flat) {
        colour = 0;
        for (int shift = 24; shift >= 0; shift -= 8) {
          const float ch =
              (static_cast<float>((a.rgba >> shift) & 0xFF) * w0 + static_cast<float>((b->rgba >> shift) & 0xFF) * w1 +
               static_cast<float>((c->rgba >> shift) & 0xFF) * w2) /
              255.0f;
          colour |= uint32_t{Mathf::ToByte(ch)} << shift;
        }
      }
      if (!white) {
        const uint32_t t = Sample(*tex, a.u * w0 + b->u * w1 + c->u * w2, a.v * w0 + b->v * w1 + c->v * w2);
        uint32_t m = 0;
        for (int shift = 24; shift >= 0; shift -= 8)
          m |= Mul255((colour >> shift) & 0xFF, (t >> shift) & 0xFF) << shift;
        colour = m;
      }
      row[x] = Over(colour, row[x]);
    }
  }
}

}  // namespace eng
