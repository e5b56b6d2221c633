#pragma once
// Base of everything that draws in the 3-D scene (meshes, trails, particles, blob shadows).
// Enabled renderers on active objects register themselves; the render system walks them
// for every camera.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

class Camera;
class Material;
class RenderQueue;

class Renderer : public Behaviour {
 public:
  // The material list; the first one is the one drawn.
  std::vector<std::shared_ptr<Material>> sharedMaterials;
  bool castShadows = false;  // no shadow maps: kept so scene code can switch it off as asked
  bool receiveShadows = false;

  Material* sharedMaterial() const { return sharedMaterials.empty() ? nullptr : sharedMaterials[0].get(); }
  std::shared_ptr<Material> sharedMaterialPtr() const { return sharedMaterials.empty() ? nullptr : sharedMaterials[0]; }
  void SetSharedMaterial(std::shared_ptr<Material> m);
  // This renderer's own copy, made on the first call (later changes to the shared one no
  // longer reach it).
  Material* material();
  void SetMaterial(std::shared_ptr<Material> m) { SetSharedMaterial(std::move(m)); }

  bool isVisible() const { return visible_; }

  void OnEnable() override;
  void OnDisable() override;

  // Adds this renderer's draws for one camera.
  virtual void Collect(RenderQueue& q, const Camera& cam) = 0;

  static const std::vector<Renderer*>& all();
  void MarkVisible() { visible_ = true; }
  void ClearVisible() { visible_ = false; }

 private:
  bool ownsInstance_ = false;
  bool visible_ = false;
};

}  // namespace eng
