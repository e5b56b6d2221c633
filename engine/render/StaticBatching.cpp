/*
 * Sorts the enabled, opaque meshes below a root by material and builds one child object per
 * material holding their merged geometry. Each mesh is taken through world space into the root's
 * space, so a batch parented to the root follows it. The source renderers are switched off last,
 * once the batches stand in for them.
 */
#include "engine/render/StaticBatching.h"

#include <map>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace eng {

int StaticBatching::Combine(GameObject* root) {
  if (!root) return 0;
  Matrix4x4 toRoot = root->transform()->worldToLocalMatrix();
  std::map<std::shared_ptr<Material>, std::vector<Mesh::Part>> byMaterial;
  std::vector<MeshRenderer*> merged;
  for (MeshRenderer* r : root->GetComponentsInChildren<MeshRenderer>()) {
    if (!r->enabled() || r->CompareTag("NaoAgrupar")) continue;
    auto mat = r->sharedMaterialPtr();
    MeshFilter* f = r->GetComponent<MeshFilter>();
    if (!mat || mat->transparent() || !f || !f->sharedMesh || f->sharedMesh->triangles.empty()) continue;
    byMaterial[mat].push_back(
        Mesh::Part{f->sharedMesh, toRoot * r->transform()->localToWorldMatrix(), r->instanceColor});
    merged.push_back(r);
  }
  // Nothing has been changed yet, so the scene stays as it was.
  if (merged.size() < 2) return 0;
  for (auto& [mat, parts] : byMaterial) {
    GameObject* g = GameObject::Create("StaticBatch", root->transform());
    g->SetLayer(root->layer());
    auto mesh = Mesh::Merge(parts);
    mesh->SetName(root->name() + " batch");
    AddMesh(g, mesh, mat);
  }
  for (MeshRenderer* r : merged) r->SetEnabled(false);
  return static_cast<int>(merged.size());
}

}  // namespace eng
