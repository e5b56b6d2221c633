/*
 * Keeps object templates in one map from path to template and turns a template into a live object.
 * Register fills the map, Find and FindAll search it, and Instantiate runs a template's builder on
 * a new object. The map owns the templates, so callers hold plain pointers into it.
 */
#include "engine/core/Prefab.h"

#include <map>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace eng {

namespace {
std::map<std::string, std::unique_ptr<Prefab>, std::less<>>& Registry() {
  static std::map<std::string, std::unique_ptr<Prefab>, std::less<>> r;
  return r;
}
}  // namespace

void Prefab::BuildInto(GameObject& root) const {
  if (build_) build_(root);
}

const Prefab* Prefab::Register(std::string_view path, std::string name, Builder build, bool startActive) {
  // Registering a path again destroys its previous template, so pointers to that one must be
  // dropped.
  auto& slot = Registry()[std::string(path)];
  slot = std::make_unique<Prefab>(std::move(name), std::move(build), startActive);
  return slot.get();
}

const Prefab* Prefab::Find(std::string_view path) {
  auto it = Registry().find(path);
  return it == Registry().end() ? nullptr : it->second.get();
}

std::vector<const Prefab*> Prefab::FindAll(std::string_view folder) {
  std::string prefix(folder);
  // The slash keeps out siblings that merely begin alike: "A/B" becomes "A/B/", which does not
  // match "A/Bc/x".
  if (!prefix.empty() && prefix.back() != '/') prefix += '/';
  std::vector<const Prefab*> out;
  // Sorted keys put all matches in one run, so the first mismatch ends the search.
  for (auto it = Registry().lower_bound(prefix); it != Registry().end(); ++it) {
    if (it->first.compare(0, prefix.size(), prefix) != 0) break;
    out.push_back(it->second.get());
  }
  return out;
}

GameObject* Instantiate(const Prefab* prefab, const Vector3* position, const Quaternion* rotation, Transform* parent,
                        bool worldPositionStays) {
  if (!prefab) {
    Log::Error("Instantiate called with no template");
    return nullptr;
  }
  GameObject* g = GameObject::Create(prefab->name() + "(Clone)");
  // Nothing in the new hierarchy wakes until it is complete, as if it had been copied whole.
  g->building_ = true;
  g->RefreshActive(true);
  if (parent) g->transform()->SetParent(parent, false);
  prefab->BuildInto(*g);
  // Applied after the builder, so the caller's pose wins over one the builder set.
  if (position) {
    if (worldPositionStays || !parent)
      g->transform()->SetPositionAndRotation(*position, rotation ? *rotation : Quaternion::identity());
    else
      g->transform()->SetLocalPose(*position, rotation ? *rotation : Quaternion::identity(),
                                   g->transform()->localScale());
  }
  g->building_ = false;
  if (!prefab->startActive_) g->activeSelf_ = false;
  Transform* p = g->transform()->parent();
  g->RefreshActive(p ? p->gameObject()->activeInHierarchy() : true);
  return g;
}

}  // namespace eng
