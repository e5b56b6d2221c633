/*
 * Turns an object's mesh and material into a draw request. Collect skips objects that lack either
 * one, culls the rest by a bounding sphere and passes the survivors to the RenderQueue, while
 * AddMesh sets up the component pair it relies on.
 */
#include "engine/render/MeshRenderer.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/RenderQueue.h"

namespace eng {

void MeshRenderer::Collect(RenderQueue& q, const Camera& cam) {
  MeshFilter* f = filter_.get();
  if (!f) {
    f = GetComponent<MeshFilter>();
    // Remembers the filter, so later calls search the components only when this reference comes
    // back empty.
    filter_.Reset(f);
  }
  if (!f || !f->sharedMesh || f->sharedMesh->triangles.empty()) return;
  const Material* mat = sharedMaterial();
  if (!mat) return;
  Matrix4x4 m = q.DrawnMatrix(transform());
  const Bounds& b = f->sharedMesh->bounds();
  Vector3 c = m.MultiplyPoint(b.center);
  // A conservative radius: the box's half diagonal times the largest axis scale.
  float sx = Vector3(m.at(0, 0), m.at(1, 0), m.at(2, 0)).magnitude();
  float sy = Vector3(m.at(0, 1), m.at(1, 1), m.at(2, 1)).magnitude();
  float sz = Vector3(m.at(0, 2), m.at(1, 2), m.at(2, 2)).magnitude();
  // Extents of (0.5, 0.5, 0.5) measure about 0.87, so a scale of (1, 3, 1) gives a radius near
  // 2.6.
  float r = b.extents.magnitude() * std::max(sx, std::max(sy, sz));
  if (!q.Visible(c, r)) return;
  MarkVisible();
  q.Add(f->sharedMesh.get(), mat, m, instanceColor, Vector3::Distance(c, q.cameraPosition()));
}

// Existing components are reused, so a second call replaces the mesh and material instead of
// adding another pair.
MeshRenderer* AddMesh(GameObject* g, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material) {
  if (!g) return nullptr;
  MeshFilter* f = g->GetComponent<MeshFilter>();
  if (!f) f = g->AddComponent<MeshFilter>();
  f->sharedMesh = std::move(mesh);
  MeshRenderer* r = g->GetComponent<MeshRenderer>();
  if (!r) r = g->AddComponent<MeshRenderer>();
  r->SetSharedMaterial(std::move(material));
  return r;
}

}  // namespace eng
