/*
 * Gathers triangles into three shared lists, vertices, indices and batches, that grow until Clear
 * empties them. Quads take the triangle path, which picks or opens a batch before appending, so
 * each batch covers one unbroken run of indices.
 */
#include "engine/render/Draw2D.h"

#include "engine/render/Texture.h"

namespace eng {

namespace {
struct Lists {
  std::vector<Vertex2D> v;
  std::vector<uint32_t> i;
  std::vector<Batch2D> b;
  Lists() {
    v.reserve(16384);
    i.reserve(24576);
    b.reserve(512);
  }
};
Lists& L() {
  static Lists l;
  return l;
}
// Only the last batch is compared: joining an earlier one would change the painting order. The
// reference holds until another batch is added.
Batch2D& BatchFor(const std::shared_ptr<Texture>& tex, const Rect& clip) {
  Lists& l = L();
  if (!l.b.empty()) {
    Batch2D& last = l.b.back();
    if (last.texture == tex && last.clip == clip) return last;
  }
  Batch2D nb;
  nb.texture = tex;
  nb.clip = clip;
  nb.firstIndex = static_cast<uint32_t>(l.i.size());
  l.b.push_back(nb);
  return l.b.back();
}
}  // namespace

void Draw2D::Quad(const std::shared_ptr<Texture>& tex, const Vertex2D v[4], const Rect& clip) {
  static const uint32_t idx[6] = {0, 1, 2, 0, 2, 3};
  Triangles(tex, v, 4, idx, 6, clip);
}

void Draw2D::Triangles(const std::shared_ptr<Texture>& tex, const Vertex2D* v, size_t n, const uint32_t* idx, size_t ni,
                       const Rect& clip) {
  Lists& l = L();
  Batch2D& b = BatchFor(tex, clip);
  uint32_t base = static_cast<uint32_t>(l.v.size());
  l.v.insert(l.v.end(), v, v + n);
  // Callers count from their own first vertex: a second quad has base 4, giving 4, 5, 6, 4, 6, 7.
  for (size_t k = 0; k < ni; ++k) l.i.push_back(base + idx[k]);
  b.indexCount += static_cast<uint32_t>(ni);
}

const std::vector<Vertex2D>& Draw2D::vertices() { return L().v; }
const std::vector<uint32_t>& Draw2D::indices() { return L().i; }
const std::vector<Batch2D>& Draw2D::batches() { return L().b; }

// The vectors keep their capacity, so refilling to the same size allocates nothing.
void Draw2D::Clear() {
  L().v.clear();
  L().i.clear();
  L().b.clear();
}

uint32_t Draw2D::PackColor(const Color& c) {
  auto ch = [](float f) { return static_cast<uint32_t>(Mathf::ToByte(f)); };
  return (ch(c.r) << 24) | (ch(c.g) << 16) | (ch(c.b) << 8) | ch(c.a);
}

}  // namespace eng
