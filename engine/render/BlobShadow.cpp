/*
 * Draws a fake shadow as one flat transparent disc, without any shadow map. Every instance shares
 * one mesh and, unless it has a material of its own, one material; size and opacity vary per draw
 * through the matrix and colour given to the queue.
 */
#include "engine/render/BlobShadow.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderQueue.h"

namespace eng {

namespace {
std::shared_ptr<Mesh> ShadowDisc() {
  static std::shared_ptr<Mesh> m = [] {
    auto d = Mesh::Disc(1.0f, 20, Color(0, 0, 0, 1), Color(0, 0, 0, 0));
    d->SetName("BlobShadow");
    return d;
  }();
  return m;
}
std::shared_ptr<Material> ShadowMaterial() {
  static std::shared_ptr<Material> m = Material::Create(ShaderKind::Transparent, Color::white(), "BlobShadow");
  return m;
}
// Just above the ground, so the disc never flickers against it.
constexpr float kLift = 0.02f;
}  // namespace

void BlobShadow::Awake() {
  if (sharedMaterials.empty()) SetSharedMaterial(ShadowMaterial());
}

void BlobShadow::Collect(RenderQueue& q, const Camera& cam) {
  if (!sharedMaterial()) return;
  Matrix4x4 m = q.DrawnMatrix(transform());
  Vector3 p{m.at(0, 3), m.at(1, 3), m.at(2, 3)};
  float h = p.y - groundHeight;
  if (h < -0.25f) return;  // below the ground: nothing to shade
  // With fadeHeight 6, radius 0.6 and opacity 0.45, an object 3 up gives f = 0.5, so the disc has
  // radius 0.465 and opacity 0.225.
  float f = 1.0f - Mathf::Clamp01(h / std::max(fadeHeight, 1e-3f));
  if (f <= 0.0f) return;
  float r = radius * (0.55f + 0.45f * f);
  Vector3 at{p.x, groundHeight + kLift, p.z};
  if (!q.Visible(at, r)) return;
  MarkVisible();
  q.Add(ShadowDisc().get(), sharedMaterial(), Matrix4x4::TRS(at, Quaternion::identity(), {r, 1.0f, r}),
        Color(1, 1, 1, opacity * f));
}

}  // namespace eng
