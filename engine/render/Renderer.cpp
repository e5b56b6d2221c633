/*
 * Keeps the process-wide list of enabled renderers and manages each one's first material, shared
 * until a private copy is asked for.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"

namespace eng {

namespace {
std::vector<Renderer*>& All() {
  static std::vector<Renderer*> v;
  return v;
}
}  // namespace

void Renderer::SetSharedMaterial(std::shared_ptr<Material> m) {
  if (sharedMaterials.empty())
    sharedMaterials.push_back(std::move(m));
  else
    sharedMaterials[0] = std::move(m);
  // The new material is shared again, so the next material() call makes a fresh copy.
  ownsInstance_ = false;
}

Material* Renderer::material() {
  if (sharedMaterials.empty()) sharedMaterials.push_back(Material::Create());
  if (!ownsInstance_) {
    // Replaces only this renderer's pointer; others sharing the material keep the original.
    sharedMaterials[0] = sharedMaterials[0]->Clone();
    ownsInstance_ = true;
  }
  return sharedMaterials[0].get();
}

void Renderer::OnEnable() {
  RenderSystem::Ensure();
  // The search keeps a repeated enable from listing, and so drawing, it twice.
  if (std::find(All().begin(), All().end(), this) == All().end()) All().push_back(this);
}

void Renderer::OnDisable() {
  std::erase(All(), this);
  visible_ = false;
}

const std::vector<Renderer*>& Renderer::all() { return All(); }

}  // namespace eng
