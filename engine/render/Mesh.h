#pragma once
// Triangle geometry in model space: positions, normals, vertex colours, uvs, indices.
// Builders make low-poly primitives with flat normals (every triangle has its own corners)
// and one vertex colour; Merge welds transformed parts into one model for a single draw.
// Triangles wind clockwise when seen from outside, the front face in this left-handed world.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

struct Bounds {
  Vector3 center;
  Vector3 extents;  // half size
  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }
};

class Mesh {
 public:
  struct Part;

  Mesh();
  Mesh(const Mesh& o);  // copies the geometry, never the GPU buffers
  Mesh& operator=(const Mesh& o);
  ~Mesh();

  std::vector<Vector3> vertices;
  std::vector<Vector3> normals;
  std::vector<Color> colors;
  std::vector<Vector2> uv;
  std::vector<uint32_t> triangles;

  const std::string& name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }

  int triangleCount() const { return static_cast<int>(triangles.size() / 3); }
  const Bounds& bounds() const { return bounds_; }
  void RecalculateBounds();
  // Splits shared corners so every triangle is flat, and gives each its face normal.
  void RecalculateFlatNormals();
  // Call after editing the arrays: fills missing colours/uvs, bounds, and re-uploads.
  void MarkChanged();
  void Clear();
  void SetColor(const Color& c);
  // Appends another mesh with a transform applied (and its colours multiplied by tint).
  void Append(const Mesh& m, const Matrix4x4& transform, const Color& tint = Color::white());

  // Primitives centred on the origin (Plane lies in y = 0 facing up).
  static std::shared_ptr<Mesh> Box(const Vector3& size = Vector3::one(), const Color& c = Color::white());
  static std::shared_ptr<Mesh> Plane(float width = 10.0f, float depth = 10.0f, int segmentsX = 1, int segmentsZ = 1,
                                     const Color& c = Color::white());
  // Along y, from -height/2 to +height/2.
  static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 1.0f, int segments = 12,
                                        const Color& c = Color::white());
  // Base at -height/2, tip at +height/2. topRadius > 0 makes a truncated cone.
  static std::shared_ptr<Mesh> Cone(float radius = 0.5f, float height = 1.0f, int segments = 12,
                                    const Color& c = Color::white(), float topRadius = 0.0f);
  static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 12, int rings = 8,
                                      const Color& c = Color::white());
  // Total height along y including the caps.
  static std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.0f, int segments = 12, int rings = 3,
                                       const Color& c = Color::white());
  // Ring in the xz plane around the y axis.
  static std::shared_ptr<Mesh> Torus(float radius = 0.5f, float tube = 0.15f, int segments = 16, int sides = 8,
                                     const Color& c = Color::white());
  // A flat disc in y = 0 facing up, centre colour fading to the rim colour (blob shadows).
  static std::shared_ptr<Mesh> Disc(float radius = 0.5f, int segments = 16, const Color& centre = Color::white(),
                                    const Color& rim = Color::clear());

  // One merged model from parts (low-poly props built from primitives).
  static std::shared_ptr<Mesh> Merge(const std::vector<Part>& parts);

  // Renderer side: GPU buffers and the geometry version they hold.
  unsigned version() const { return version_; }
  unsigned gpuVao = 0, gpuVbo = 0, gpuIbo = 0, gpuVersion = 0;
  // Buffers of meshes that are gone, for the renderer to delete with its context current.
  static std::vector<unsigned> TakeReleasedGpuHandles();  // vertex arrays
  static std::vector<unsigned> TakeReleasedGpuBuffers();
  // Called by the renderer when the GL context goes away.
  static void ForgetGpuHandles();
  // A fingerprint of the geometry of every mesh alive (names, positions to 1e-3, triangle
  // order and so winding), whatever order they were made in: two builds of the game that
  // generate their content alike give the same value.
  static uint64_t ContentHash();

 private:
  std::string name_;
  Bounds bounds_;
  unsigned version_ = 1;
};

struct Mesh::Part {
  std::shared_ptr<Mesh> mesh;
  Matrix4x4 transform;
  Color tint = Color::white();
};

}  // namespace eng
