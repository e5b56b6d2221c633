/*
 * Keeps a scene node as a list of owned components plus one Transform that links it into the tree.
 * Typed lookups test components with dynamic_cast: child searches recurse through the Transform's
 * children, the parent search climbs its parent links, and scene-wide searches walk the engine's
 * object list. Component's own lookup templates forward to the ones here. The engine-wide
 * templates are defined at the bottom, after Engine.h is included, because their bodies call
 * Engine.
 */
#pragma once
// A named object in the scene: tag, layer, active flag, a Transform and components.
// Objects are owned by the Engine; create them with GameObject::Create or Instantiate.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace eng {

class GameObject final : public Object {
 public:
  // A new active object at the origin, owned by the engine.
  static GameObject* Create(std::string_view name = "GameObject", Transform* parent = nullptr);

  const std::string& name() const { return name_; }
  void SetName(std::string_view n) { name_.assign(n); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string_view t) { tag_.assign(t); }
  bool CompareTag(std::string_view t) const { return tag_ == t; }
  int layer() const { return layer_; }
  void SetLayer(int l) { layer_ = l; }
  void SetLayerRecursively(int l);

  Transform* transform() const { return transform_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  bool destroying() const { return destroying_; }
  bool persistent() const;

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    // The raw pointer is taken before the move, since c is empty once Attach owns the component.
    // The caller gets a borrowed pointer and must not delete it. CallbacksOf<T>() is evaluated
    // here because the concrete type is known only at this point; Attach sees a plain Component.
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c), Component::CallbacksOf<T>());
    return raw;
  }
  // By registered class name; none (and a log line) for an unknown name.
  Component* AddComponent(std::string_view className);

  template <class T>
  T* GetComponent() const {
    // The first match in list order wins. T may also be a base class or interface, because
    // dynamic_cast looks at the real type of each component.
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    // An inactive object ends the search for its whole branch, so its children are not visited
    // either.
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    // The object itself is tried before its children, and each child's branch is searched in full
    // before the next sibling.
    if (T* t = GetComponent<T>()) return t;
    for (Transform* ch : transform_->children())
      if (T* t = ch->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  // Appends to out without clearing it, so one vector can gather results from several roots.
  // Parents come before their children.
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (Transform* ch : transform_->children()) ch->gameObject()->GetComponentsInChildren<T>(out, includeInactive);
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    GetComponentsInChildren(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    // Starts at this object, not at its parent, and ignores the active flags.
    for (Transform* t = transform_; t; t = t->parent())
      if (T* c = t->gameObject()->GetComponent<T>()) return c;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Calls ReceiveMessage(name) on every component; true when one handled it.
  bool SendMessage(std::string_view name);

  // Active objects only.
  static GameObject* Find(std::string_view name);
  static GameObject* FindWithTag(std::string_view tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
  template <class T>
  static T* FindObjectOfType(bool includeInactive = false);
  template <class T>
  static std::vector<T*> FindObjectsOfType(bool includeInactive = false);

  ~GameObject() override;

 private:
  friend class Engine;
  friend class Transform;
  friend GameObject* Instantiate(const class Prefab*, const Vector3*, const Quaternion*, Transform*, bool);
  explicit GameObject(std::string_view name);
  void Attach(std::unique_ptr<Component> c, unsigned callbacks);
  void OnParentChanged();
  void RefreshActive(bool parentActive);
  void ActivateComponents();
  void DeactivateComponents();

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  // The object's own switch, kept apart from activeInHierarchy_, which is the flag the searches
  // test.
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroying_ = false;
  bool dontDestroyOnLoad_ = false;
  bool building_ = false;  // an Instantiate in progress: callbacks wait until it is built
  bool toFree_ = false;    // torn down; freed at the end of the frame
  // Not owned through this pointer. The child and parent searches use it, and the child searches
  // dereference it without a null test, so it must be set before they run.
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Component::GetComponent() const {
  // These forwarders need the complete GameObject class, which is why they are defined after it.
  // gameObject_ must already be set.
  return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
  return gameObject_->GetComponentInParent<T>();
}

}  // namespace eng

#include "engine/core/Engine.h"

namespace eng {
template <class T>
T* GameObject::FindObjectOfType(bool includeInactive) {
  for (GameObject* g : Engine::Get().Objects()) {
    // Objects being destroyed are skipped even when includeInactive is true.
    if (g->destroying_ || (!includeInactive && !g->activeInHierarchy_)) continue;
    if (T* t = g->GetComponent<T>()) return t;
  }
  return nullptr;
}
template <class T>
std::vector<T*> GameObject::FindObjectsOfType(bool includeInactive) {
  std::vector<T*> out;
  for (GameObject* g : Engine::Get().Objects()) {
    if (g->destroying_ || (!includeInactive && !g->activeInHierarchy_)) continue;
    // One object can add several entries, one for each component that matches T.
    for (auto& c : g->components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  }
  return out;
}
}  // namespace eng
