/*
 * Records where its object has been and turns those points into a ribbon facing the camera.
 * LateUpdate drops expired points and adds a new one once the object has moved far enough. Collect
 * rebuilds the mesh before queueing it, since the ribbon's sideways direction depends on the
 * viewpoint; the vertices are in world space, hence the identity matrix.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderQueue.h"

namespace eng {

namespace {
std::shared_ptr<Material> DefaultTrailMaterial() {
  static std::shared_ptr<Material> m = Material::Create(ShaderKind::Transparent, Color::white(), "Trail");
  return m;
}
}  // namespace

TrailRenderer::TrailRenderer() : mesh_(std::make_shared<Mesh>()) {
  points_.reserve(64);
  mesh_->SetName("Trail");
}

void TrailRenderer::Awake() {
  if (sharedMaterials.empty()) SetSharedMaterial(DefaultTrailMaterial());
}

void TrailRenderer::Clear() { points_.clear(); }

void TrailRenderer::LateUpdate() {
  double now = Time::time;
  size_t dead = 0;
  while (dead < points_.size() && now - points_[dead].born > time) ++dead;
  if (dead) points_.erase(points_.begin(), points_.begin() + static_cast<long>(dead));
  // A stopped trail keeps ageing, and autodestruct waits until its last point has gone.
  if (!emitting) {
    if (autodestruct && points_.empty()) Destroy(gameObject());
    return;
  }
  Vector3 p = transform()->position();
  if (points_.empty() || Vector3::Distance(points_.back().position, p) >= minVertexDistance)
    points_.push_back(Point{p, now});
}

void TrailRenderer::Rebuild(const Vector3& cameraPos) {
  Mesh& m = *mesh_;
  m.vertices.clear();
  m.normals.clear();
  m.colors.clear();
  m.uv.clear();
  m.triangles.clear();
  size_t n = points_.size();
  // While emitting, the newest end follows the object between recorded points.
  bool head = emitting && n > 0;
  size_t total = n + (head ? 1 : 0);
  if (total < 2) {
    m.MarkChanged();
    return;
  }
  double now = Time::time;
  auto pointAt = [&](size_t i) { return i < n ? points_[i].position : transform()->position(); };
  auto ageAt = [&](size_t i) {
    return i < n ? static_cast<float>((now - points_[i].born) / std::max(time, 1e-4f)) : 0.0f;
  };
  for (size_t i = 0; i < total; ++i) {
    Vector3 p = pointAt(i);
    // The last point has no next one and uses the segment before it; total is at least 2 here, so
    // i - 1 exists.
    Vector3 dir = i + 1 < total ? pointAt(i + 1) - p : p - pointAt(i - 1);
    Vector3 side = Vector3::Cross(dir, cameraPos - p).normalized();
    // Coincident points, or a segment aimed at the camera, give no usable direction; a proper unit
    // side has squared length 1.
    if (side.sqrMagnitude() < 0.5f) side = Vector3::up();
    float a = Mathf::Clamp01(ageAt(i));  // 0 at the head, 1 at the tail
    // Half the width goes to each side: a point 0.25 s old with time 0.5 has a = 0.5, and widths
    // 0.5 to 0 give 0.125.
    float w = Mathf::LerpUnclamped(startWidth, endWidth, a) * 0.5f;
    Color c = Color::Lerp(startColor, endColor, a);
    m.vertices.push_back(p + side * w);
    m.vertices.push_back(p - side * w);
    for (int k = 0; k < 2; ++k) {
      m.normals.push_back(Vector3::up());
      m.colors.push_back(c);
      m.uv.push_back({a, static_cast<float>(k)});
    }
    if (i + 1 < total) {
      // Two vertices per point: segment 1 has b = 2 and gives triangles 2, 3, 5 and 2, 5, 4.
      uint32_t b = static_cast<uint32_t>(i * 2);
      m.triangles.insert(m.triangles.end(), {b, b + 1, b + 3, b, b + 3, b + 2});
    }
  }
  m.MarkChanged();
}

void TrailRenderer::Collect(RenderQueue& q, const Camera& cam) {
  if (!sharedMaterial()) return;
  Rebuild(q.cameraPosition());
  if (mesh_->triangles.empty()) return;
  MarkVisible();
  q.Add(mesh_.get(), sharedMaterial(), Matrix4x4::Identity());
}

}  // namespace eng
