#pragma once
// Object templates: a name plus a builder, registered by resource path
// ("Transportes/Camelo"). Instantiate builds a fresh "<name>(Clone)" object; Awake and
// OnEnable of everything it holds run once the whole hierarchy is built.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

class GameObject;
class Transform;

class Prefab {
 public:
  using Builder = std::function<void(GameObject& root)>;
  Prefab(std::string name, Builder build, bool startActive = true)
      : name_(std::move(name)), build_(std::move(build)), startActive_(startActive) {}

  const std::string& name() const { return name_; }
  // Builds the template's hierarchy into `root` (which keeps its name and pose).
  void BuildInto(GameObject& root) const;

  // Registry by resource path (case-sensitive, no extension).
  static const Prefab* Register(std::string_view path, std::string name, Builder build, bool startActive = true);
  static const Prefab* Find(std::string_view path);
  // Every template whose path lies under `folder` ("PartesZandorinho/Coberturas"), by path.
  static std::vector<const Prefab*> FindAll(std::string_view folder);

 private:
  friend GameObject* Instantiate(const Prefab*, const Vector3*, const Quaternion*, Transform*, bool);
  std::string name_;
  Builder build_;
  bool startActive_;
};

GameObject* Instantiate(const Prefab* prefab, const Vector3* position, const Quaternion* rotation, Transform* parent,
                        bool worldPositionStays);
inline GameObject* Instantiate(const Prefab* prefab) { return Instantiate(prefab, nullptr, nullptr, nullptr, false); }
inline GameObject* Instantiate(const Prefab* prefab, const Vector3& pos, const Quaternion& rot,
                               Transform* parent = nullptr) {
  return Instantiate(prefab, &pos, &rot, parent, true);
}
// Under `parent`, keeping the template's own local pose.
inline GameObject* Instantiate(const Prefab* prefab, Transform* parent) {
  return Instantiate(prefab, nullptr, nullptr, parent, false);
}

}  // namespace eng
