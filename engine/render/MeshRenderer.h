#pragma once
// Draws the MeshFilter's mesh on the same object with the first material. Renderers that
// share a mesh and a material are drawn together in one instanced call.
#include "engine/render/Renderer.h"

namespace eng {

class MeshFilter;
class Mesh;

class MeshRenderer : public Renderer {
 public:
  void Collect(RenderQueue& q, const Camera& cam) override;
  // Multiplies the material colour for this renderer only, without a material copy.
  Color instanceColor = Color::white();

 private:
  Ref<MeshFilter> filter_;
};

// Adds a MeshFilter and a MeshRenderer with the given mesh and material; returns the renderer.
MeshRenderer* AddMesh(GameObject* g, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material);

}  // namespace eng
