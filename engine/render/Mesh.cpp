/*
 * Builds and edits triangle geometry on the CPU, and keeps a list of live meshes plus queues of
 * GPU names waiting to be deleted. Primitives write their corners, mostly through Builder, and end
 * in Finish, where MarkChanged evens out the arrays, recomputes the bounds and raises the version.
 * Destructors only queue GPU names, which the renderer collects through the two TakeReleased
 * calls. The list and queues are static and have no lock, so meshes are created and destroyed on
 * one thread.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Fnv1a.h"

namespace eng {

namespace {

// Writes flat triangles; each is turned so its face normal agrees with an outward hint, which
// keeps every builder's winding right without hand-checking each face.
class Builder {
 public:
  Builder(Mesh& m, const Color& c) : m_(m), c_(c) {}
  // The hint needs no unit length or exact direction, since only the sign of its dot product with
  // the face normal counts. Each call writes three new corners, so no normal is shared between
  // faces.
  void Tri(Vector3 a, Vector3 b, Vector3 c, const Vector3& outward, Vector2 ua = {}, Vector2 ub = {}, Vector2 uc = {}) {
    Vector3 n = Vector3::Cross(b - a, c - a);
    // The cross product's length is twice the area, so this squared limit of 1e-14 means a length
    // of 1e-7, or an area of about 5e-8. Stopping here also avoids normalising a near-zero vector.
    if (n.sqrMagnitude() < 1e-14f) return;  // degenerate (a pole): nothing to draw
    if (Vector3::Dot(n, outward) < 0.0f) {
      // Swapping two corners reverses the winding. Their uvs move with them, so the texture stays
      // at the same positions.
      std::swap(b, c);
      std::swap(ub, uc);
      n = -n;
    }
    n = n.normalized();
    uint32_t base = static_cast<uint32_t>(m_.vertices.size());
    for (auto [p, t] : {std::pair{a, ua}, std::pair{b, ub}, std::pair{c, uc}}) {
      m_.vertices.push_back(p);
      m_.normals.push_back(n);
      m_.colors.push_back(c_);
      m_.uv.push_back(t);
    }
    m_.triangles.insert(m_.triangles.end(), {base, base + 1, base + 2});
  }
  // Corners must go round the edge in order, because the split runs along the a to c diagonal.
  // Each half is turned or dropped by itself, so a quad with one collapsed side still leaves a
  // triangle.
  void Quad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, const Vector3& outward,
            Vector2 ua = {0, 0}, Vector2 ub = {0, 1}, Vector2 uc = {1, 1}, Vector2 ud = {1, 0}) {
    Tri(a, b, c, outward, ua, ub, uc);
    Tri(a, c, d, outward, ua, uc, ud);
  }
  void SetColor(const Color& c) { c_ = c; }

 private:
  Mesh& m_;
  Color c_;
};

Vector3 Centroid(const Vector3& a, const Vector3& b, const Vector3& c) { return (a + b + c) / 3.0f; }

std::shared_ptr<Mesh> Finish(std::shared_ptr<Mesh> m, const char* name) {
  m->SetName(name);
  m->MarkChanged();
  return m;
}

Vector3 Ring(float radius, float angle, float y) { return {radius * std::cos(angle), y, radius * std::sin(angle)}; }

// Vertex arrays and buffers queue separately because GL deletes them with different calls.
struct GpuLists {
  std::vector<Mesh*> live;
  std::vector<unsigned> vaos, buffers;
};
// Never destroyed: meshes held by other statics may outlive it at exit.
GpuLists& G() {
  static GpuLists* g = new GpuLists;
  return *g;
}

}  // namespace

Mesh::Mesh() { G().live.push_back(this); }

// The GPU names keep their zero defaults, so two meshes never release the same buffers.
Mesh::Mesh(const Mesh& o)
    : vertices(o.vertices),
      normals(o.normals),
      colors(o.colors),
      uv(o.uv),
      triangles(o.triangles),
      name_(o.name_),
      bounds_(o.bounds_) {
  G().live.push_back(this);
}

Mesh& Mesh::operator=(const Mesh& o) {
  if (this == &o) return *this;
  vertices = o.vertices;
  normals = o.normals;
  colors = o.colors;
  uv = o.uv;
  triangles = o.triangles;
  name_ = o.name_;
  bounds_ = o.bounds_;
  // This mesh keeps its own GPU buffers and counts its own version up. Copying the other's version
  // could match gpuVersion and hide the change.
  ++version_;
  return *this;
}

// No GL call is made here, since a mesh can die while no context is current. A zero name means
// nothing was created.
Mesh::~Mesh() {
  std::erase(G().live, this);
  if (gpuVao) G().vaos.push_back(gpuVao);
  if (gpuVbo) G().buffers.push_back(gpuVbo);
  if (gpuIbo) G().buffers.push_back(gpuIbo);
}

std::vector<unsigned> Mesh::TakeReleasedGpuHandles() {
  std::vector<unsigned> out;
  // The swap empties the shared queue, so each queued name is handed out once and the caller takes
  // over deleting it.
  out.swap(G().vaos);
  return out;
}

std::vector<unsigned> Mesh::TakeReleasedGpuBuffers() {
  std::vector<unsigned> out;
  out.swap(G().buffers);
  return out;
}

// The context took its objects with it, so the names are dropped rather than queued for deletion.
// Versions start at 1, so a gpuVersion of 0 marks a mesh as not uploaded.
void Mesh::ForgetGpuHandles() {
  for (Mesh* m : G().live) m->gpuVao = m->gpuVbo = m->gpuIbo = m->gpuVersion = 0;
  G().vaos.clear();
  G().buffers.clear();
}

uint64_t Mesh::ContentHash() {
  uint64_t sum = 0;
  for (const Mesh* m : G().live) {
    Fnv1a h;
    h.Add(m->name_);
    for (const Vector3& v : m->vertices) {
      // Rounding to thousandths absorbs tiny float differences: 0.12345 and 0.12312 both become
      // 123.
      const int32_t q[3] = {static_cast<int32_t>(std::lround(v.x * 1000)),
                            static_cast<int32_t>(std::lround(v.y * 1000)),
                            static_cast<int32_t>(std::lround(v.z * 1000))};
      h.Add(q, sizeof q);
    }
    h.Add(m->triangles.data(), m->triangles.size() * sizeof(uint32_t));
    // Addition gives the same total in any order, which makes creation order irrelevant. Unlike
    // XOR, it doesn't let two identical meshes cancel out.
    sum += h.value;
  }
  return sum;
}

void Mesh::RecalculateBounds() {
  if (vertices.empty()) {
    bounds_ = {};
    return;
  }
  // Starting from a real vertex rather than zero keeps the origin out of the box when the mesh
  // lies away from it.
  Vector3 lo = vertices[0], hi = vertices[0];
  for (const Vector3& v : vertices) {
    lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
    hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
  }
  bounds_.center = (lo + hi) * 0.5f;
  bounds_.extents = (hi - lo) * 0.5f;
}

// Builds fresh arrays with three corners per triangle, then swaps them in: a cube with 8 shared
// vertices and 12 triangles ends with 36 vertices. Triangles with an index out of range and
// vertices that no triangle uses disappear. Bounds and version are left to the caller.
void Mesh::RecalculateFlatNormals() {
  std::vector<Vector3> v, n;
  std::vector<Color> c;
  std::vector<Vector2> t;
  std::vector<uint32_t> idx;
  size_t tris = triangles.size() / 3;
  v.reserve(tris * 3);
  n.reserve(tris * 3);
  c.reserve(tris * 3);
  t.reserve(tris * 3);
  idx.reserve(tris * 3);
  for (size_t i = 0; i < tris; ++i) {
    uint32_t k[3] = {triangles[i * 3], triangles[i * 3 + 1], triangles[i * 3 + 2]};
    if (k[0] >= vertices.size() || k[1] >= vertices.size() || k[2] >= vertices.size()) continue;
    Vector3 fn = Vector3::Cross(vertices[k[1]] - vertices[k[0]], vertices[k[2]] - vertices[k[0]]).normalized();
    for (uint32_t j : k) {
      idx.push_back(static_cast<uint32_t>(v.size()));
      v.push_back(vertices[j]);
      n.push_back(fn);
      c.push_back(j < colors.size() ? colors[j] : Color::white());
      t.push_back(j < uv.size() ? uv[j] : Vector2{});
    }
  }
  vertices.swap(v);
  normals.swap(n);
  colors.swap(c);
  uv.swap(t);
  triangles.swap(idx);
}

void Mesh::MarkChanged() {
  // Normals come first because rebuilding them changes the vertex count that colours and uvs are
  // then sized to. Only a count mismatch triggers this, so moved vertices with a matching count
  // keep their old normals.
  if (normals.size() != vertices.size()) RecalculateFlatNormals();
  colors.resize(vertices.size(), Color::white());
  uv.resize(vertices.size(), Vector2{});
  // Indices past the end would read outside the GPU buffer: drop the broken triangles.
  size_t keep = 0;
  for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
    if (triangles[i] >= vertices.size() || triangles[i + 1] >= vertices.size() || triangles[i + 2] >= vertices.size())
      continue;
    // keep never passes i, so packing in place can't overwrite a triangle still to be read. If the
    // second of three is broken, keep ends at 6, and the resize also cuts off one or two leftover
    // indices.
    for (int j = 0; j < 3; ++j) triangles[keep++] = triangles[i + static_cast<size_t>(j)];
  }
  triangles.resize(keep);
  RecalculateBounds();
  ++version_;
}

void Mesh::Clear() {
  vertices.clear();
  normals.clear();
  colors.clear();
  uv.clear();
  triangles.clear();
  RecalculateBounds();
  ++version_;
}

void Mesh::SetColor(const Color& c) {
  colors.assign(vertices.size(), c);
  ++version_;
}

// Bounds and version stay untouched, so many parts can be appended before a single MarkChanged, as
// Merge does through Finish.
void Mesh::Append(const Mesh& m, const Matrix4x4& xf, const Color& tint) {
  // The inverse transpose keeps normals perpendicular to their surface under uneven scale: with
  // scale (2, 1, 1), the normal (1, 1, 0) becomes (0.5, 1, 0) before normalising.
  Matrix4x4 normalXf = xf.Inverse().Transpose();
  // The triple product of the transformed axes is the determinant of the 3x3 part. A scale of (-1,
  // 1, 1) gives -1, which means a mirror.
  float det = Vector3::Dot(Vector3::Cross(xf.MultiplyVector({1, 0, 0}), xf.MultiplyVector({0, 1, 0})),
                           xf.MultiplyVector({0, 0, 1}));
  // The other mesh counts its indices from zero, so they are shifted past the vertices already
  // here: with 24 present, index 2 becomes 26.
  uint32_t base = static_cast<uint32_t>(vertices.size());
  for (size_t i = 0; i < m.vertices.size(); ++i) {
    vertices.push_back(xf.MultiplyPoint(m.vertices[i]));
    normals.push_back(i < m.normals.size() ? normalXf.MultiplyVector(m.normals[i]).normalized() : Vector3::up());
    colors.push_back((i < m.colors.size() ? m.colors[i] : Color::white()) * tint);
    uv.push_back(i < m.uv.size() ? m.uv[i] : Vector2{});
  }
  for (size_t i = 0; i + 2 < m.triangles.size(); i += 3) {
    // A mirroring transform flips the winding; turn it back so the faces stay outward.
    if (det < 0.0f)
      triangles.insert(triangles.end(), {base + m.triangles[i], base + m.triangles[i + 2], base + m.triangles[i + 1]});
    else
      triangles.insert(triangles.end(), {base + m.triangles[i], base + m.triangles[i + 1], base + m.triangles[i + 2]});
  }
}

// A first pass adds up the sizes so that each array allocates once. Parts with a null mesh are
// skipped in both passes.
std::shared_ptr<Mesh> Mesh::Merge(const std::vector<Part>& parts) {
  auto out = std::make_shared<Mesh>();
  size_t nv = 0, ni = 0;
  for (const Part& p : parts)
    if (p.mesh) {
      nv += p.mesh->vertices.size();
      ni += p.mesh->triangles.size();
    }
  out->vertices.reserve(nv);
  out->normals.reserve(nv);
  out->colors.reserve(nv);
  out->uv.reserve(nv);
  out->triangles.reserve(ni);
  for (const Part& p : parts)
    if (p.mesh) out->Append(*p.mesh, p.transform, p.tint);
  return Finish(out, "Merged");
}

std::shared_ptr<Mesh> Mesh::Box(const Vector3& size, const Color& col) {
  auto m = std::make_shared<Mesh>();
  Builder b(*m, col);
  Vector3 h = size * 0.5f;
  for (int axis = 0; axis < 3; ++axis)
    for (float s : {-1.0f, 1.0f}) {
      // Face corners in the plane perpendicular to `axis`.
      auto P = [&](float u, float v) {
        Vector3 p;
        p[axis] = s * h[axis];
        // Taking the next two axes modulo 3 lets one formula serve all six faces: for axis 1 (y),
        // u runs along z and v along x.
        p[(axis + 1) % 3] = u * h[(axis + 1) % 3];
        p[(axis + 2) % 3] = v * h[(axis + 2) % 3];
        return p;
      };
      Vector3 out;
      out[axis] = s;
      b.Quad(P(-1, -1), P(-1, 1), P(1, 1), P(1, -1), out);
    }
  return Finish(m, "Box");
}

std::shared_ptr<Mesh> Mesh::Plane(float width, float depth, int sx, int sz, const Color& col) {
  sx = std::max(1, sx);
  sz = std::max(1, sz);
  auto m = std::make_shared<Mesh>();
  Builder b(*m, col);
  for (int i = 0; i < sx; ++i)
    for (int j = 0; j < sz; ++j) {
      // The uvs span the whole plane, not each cell: with sx = 4, cell 1 runs from 0.25 to 0.5.
      float u0 = static_cast<float>(i) / sx, u1 = static_cast<float>(i + 1) / sx;
      float v0 = static_cast<float>(j) / sz, v1 = static_cast<float>(j + 1) / sz;
      auto P = [&](float u, float v) { return Vector3{(u - 0.5f) * width, 0.0f, (v - 0.5f) * depth}; };
      b.Quad(P(u0, v0), P(u0, v1), P(u1, v1), P(u1, v0), Vector3::up(), {u0, v0}, {u0, v1}, {u1, v1}, {u1, v0});
    }
  return Finish(m, "Plane");
}

std::shared_ptr<Mesh> Mesh::Cone(float radius, float height, int segments, const Color& col, float topRadius) {
  segments = std::max(3, segments);
  auto m = std::make_shared<Mesh>();
  Builder b(*m, col);
  float y0 = -height * 0.5f, y1 = height * 0.5f;
  for (int i = 0; i < segments; ++i) {
    float a0 = 2.0f * Mathf::PI * i / segments, a1 = 2.0f * Mathf::PI * (i + 1) / segments;
    float am = (a0 + a1) * 0.5f;
    // Points straight out from the middle of the segment. It ignores the side's slope, which is
    // enough for Tri to choose a winding.
    Vector3 radial{std::cos(am), 0.0f, std::sin(am)};
    float u0 = static_cast<float>(i) / segments, u1 = static_cast<float>(i + 1) / segments;
    Vector3 b0 = Ring(radius, a0, y0), b1 = Ring(radius, a1, y0);
    if (topRadius > 0.0f) {
      Vector3 t0 = Ring(topRadius, a0, y1), t1 = Ring(topRadius, a1, y1);
      b.Quad(b0, t0, t1, b1, radial, {u0, 0}, {u0, 1}, {u1, 1}, {u1, 0});
      b.Tri({0, y1, 0}, t0, t1, Vector3::up(), {0.5f, 1}, {u0, 1}, {u1, 1});
    } else {
      b.Tri(b0, {0, y1, 0}, b1, radial, {u0, 0}, {(u0 + u1) * 0.5f, 1}, {u1, 0});
    }
    b.Tri({0, y0, 0}, b0, b1, Vector3::down(), {0.5f, 0}, {u0, 0}, {u1, 0});
  }
  return Finish(m, topRadius > 0.0f ? "Frustum" : "Cone");
}

std::shared_ptr<Mesh> Mesh::Cylinder(float radius, float height, int segments, const Color& col) {
  auto m = Cone(radius, height, segments, col, radius);
  m->SetName("Cylinder");
  return m;
}

std::shared_ptr<Mesh> Mesh::Sphere(float radius, int segments, int rings, const Color& col) {
  segments = std::max(3, segments);
  rings = std::max(2, rings);
  auto m = std::make_shared<Mesh>();
  Builder b(*m, col);
  auto P = [&](int i, int j) {
    // Latitude climbs from -90 degrees at j = 0 to +90 at j = rings, so 8 rings give steps of
    // 22.5. In the rows touching the poles, one triangle of each pair has practically no area, the
    // case Tri drops.
    float lat = -Mathf::PI * 0.5f + Mathf::PI * j / rings;
    float lon = 2.0f * Mathf::PI * i / segments;
    return Vector3{radius * std::cos(lat) * std::cos(lon), radius * std::sin(lat),
                   radius * std::cos(lat) * std::sin(lon)};
  };
  for (int j = 0; j < rings; ++j)
    for (int i = 0; i < segments; ++i) {
      Vector3 a = P(i, j), c = P(i + 1, j), d = P(i + 1, j + 1), e = P(i, j + 1);
      Vector2 ua{static_cast<float>(i) / segments, static_cast<float>(j) / rings};
      Vector2 ud{static_cast<float>(i + 1) / segments, static_cast<float>(j + 1) / rings};
      b.Tri(a, e, d, Centroid(a, e, d), ua, {ua.x, ud.y}, ud);
      b.Tri(a, d, c, Centroid(a, d, c), ua, ud, {ud.x, ua.y});
    }
  return Finish(m, "Sphere");
}

std::shared_ptr<Mesh> Mesh::Capsule(float radius, float height, int segments, int rings, const Color& col) {
  segments = std::max(3, segments);
  rings = std::max(1, rings);
  // Half the length of the straight body: height 2 with radius 0.5 gives 0.5. A height below twice
  // the radius gives 0, leaving a sphere of that radius.
  float half = std::max(0.0f, height * 0.5f - radius);
  auto m = std::make_shared<Mesh>();
  Builder b(*m, col);
  // Latitude rows: the lower cap, then the upper cap shifted up; the band between is the body.
  int rows = rings * 2 + 1;
  auto P = [&](int i, int j) {
    bool upper = j > rings;
    // The equator appears twice, once shifted down and once up, which opens the band for the body.
    // With rings = 3, both j = 3 and j = 4 give k = 3, latitude 0.
    int k = upper ? j - 1 : j;
    float lat = -Mathf::PI * 0.5f + Mathf::PI * 0.5f * k / rings;
    float lon = 2.0f * Mathf::PI * i / segments;
    float y = radius * std::sin(lat) + (upper ? half : -half);
    return Vector3{radius * std::cos(lat) * std::cos(lon), y, radius * std::cos(lat) * std::sin(lon)};
  };
  // Measures from the nearest point on the capsule's inner axis, so the hint is horizontal along
  // the body and points away from the cap's centre on the caps.
  auto Out = [&](const Vector3& c) { return c - Vector3{0, Mathf::Clamp(c.y, -half, half), 0}; };
  for (int j = 0; j < rows; ++j)
    for (int i = 0; i < segments; ++i) {
      Vector3 a = P(i, j), c = P(i + 1, j), d = P(i + 1, j + 1), e = P(i, j + 1);
      b.Tri(a, e, d, Out(Centroid(a, e, d)));
      b.Tri(a, d, c, Out(Centroid(a, d, c)));
    }
  return Finish(m, "Capsule");
}

std::shared_ptr<Mesh> Mesh::Torus(float radius, float tube, int segments, int sides, const Color& col) {
  segments = std::max(3, segments);
  sides = std::max(3, sides);
  auto m = std::make_shared<Mesh>();
  Builder b(*m, col);
  auto P = [&](int i, int j) {
    float u = 2.0f * Mathf::PI * i / segments, v = 2.0f * Mathf::PI * j / sides;
    // v goes round the tube: v = 0 lies at radius + tube, and half a turn later at radius - tube.
    float r = radius + tube * std::cos(v);
    return Vector3{r * std::cos(u), tube * std::sin(v), r * std::sin(u)};
  };
  // Measures from the nearest point on the tube's centre circle. On the inner side outward means
  // towards the y axis, so a hint taken from the origin would turn those faces round.
  auto Out = [&](const Vector3& c) {
    Vector3 flat{c.x, 0, c.z};
    return c - flat.normalized() * radius;
  };
  for (int i = 0; i < segments; ++i)
    for (int j = 0; j < sides; ++j) {
      Vector3 a = P(i, j), c = P(i + 1, j), d = P(i + 1, j + 1), e = P(i, j + 1);
      b.Tri(a, e, d, Out(Centroid(a, e, d)));
      b.Tri(a, d, c, Out(Centroid(a, d, c)));
    }
  return Finish(m, "Torus");
}

// Writes the arrays directly because Builder gives all three corners one colour, while the fade
// needs a different one at the centre.
std::shared_ptr<Mesh> Mesh::Disc(float radius, int segments, const Color& centre, const Color& rim) {
  segments = std::max(3, segments);
  auto m = std::make_shared<Mesh>();
  for (int i = 0; i < segments; ++i) {
    float a0 = 2.0f * Mathf::PI * i / segments, a1 = 2.0f * Mathf::PI * (i + 1) / segments;
    uint32_t base = static_cast<uint32_t>(m->vertices.size());
    // Centre, then the rim corners in the order that faces up.
    m->vertices.insert(m->vertices.end(), {Vector3{}, Ring(radius, a1, 0), Ring(radius, a0, 0)});
    m->colors.insert(m->colors.end(), {centre, rim, rim});
    m->normals.insert(m->normals.end(), {Vector3::up(), Vector3::up(), Vector3::up()});
    m->uv.insert(m->uv.end(), {Vector2{0.5f, 0.5f}, Vector2{}, Vector2{}});
    m->triangles.insert(m->triangles.end(), {base, base + 1, base + 2});
  }
  return Finish(m, "Disc");
}

}  // namespace eng
