/*
 * Builds objects and their components and keeps each component's Awake, OnEnable and OnDisable in
 * step with whether its object is active. Activity flows down the transform tree: a change of the
 * object's own flag or of its parent recomputes activeInHierarchy_, runs the component callbacks,
 * then visits the children. The engine singleton holds the object list and the start queue, so
 * Start and the per-frame callbacks are left to it.
 */
#include "engine/core/GameObject.h"

#include "engine/core/ComponentFactory.h"
#include "engine/core/Log.h"

namespace eng {

GameObject::GameObject(std::string_view name) : name_(name) {
  auto t = std::make_unique<Transform>();
  transform_ = t.get();
  t->gameObject_ = this;
  t->awoken_ = t->started_ = true;
  components_.push_back(std::move(t));
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string_view name, Transform* parent) {
  auto* g = new GameObject(name);
  Engine::Get().AddObject(g);
  if (parent) {
    g->transform_->SetParent(parent, false);
  }
  return g;
}

bool GameObject::persistent() const {
  // DontDestroyOnLoad marks only the root, so the ancestors are searched too.
  for (const Transform* t = transform_; t; t = t->parent())
    if (t->gameObject()->dontDestroyOnLoad_) return true;
  return false;
}

void GameObject::SetLayerRecursively(int l) {
  layer_ = l;
  for (Transform* c : transform_->children()) c->gameObject()->SetLayerRecursively(l);
}

void GameObject::Attach(std::unique_ptr<Component> c, unsigned callbacks) {
  Component* raw = c.get();
  raw->gameObject_ = this;
  raw->callbacks_ = callbacks;
  components_.push_back(std::move(c));
  // Needs callbacks_ and gameObject_ set first: registration sorts the component into the
  // per-frame lists by those bits.
  Engine::Get().RegisterComponent(raw);
  if (destroying_) raw->destroying_ = true;
  if (activeInHierarchy_) {
    raw->awoken_ = true;
    raw->Awake();
    // Tested afresh because Awake may have deactivated the object, or disabled or destroyed the
    // component. If Awake switched it off and on again, SetEnabled has already run OnEnable and
    // enabledCalled_ prevents a second call.
    if (activeInHierarchy_ && raw->enabled_ && !raw->enabledCalled_ && !raw->destroying_) {
      raw->enabledCalled_ = true;
      raw->OnEnable();
    }
  }
}

Component* GameObject::AddComponent(std::string_view className) {
  Component* c = ComponentFactory::Create(*this, className);
  if (!c) Log::Error("no component class named \"" + std::string(className) + "\"");
  return c;
}

void GameObject::ActivateComponents() {
  // The size is read on every pass, so components added by a callback are reached; the walk ends
  // once a callback deactivates the object.
  for (size_t i = 0; i < components_.size() && activeInHierarchy_; ++i) {
    Component* c = components_[i].get();
    if (c->destroying_) continue;
    if (!c->awoken_) {
      c->awoken_ = true;
      c->Awake();
    }
    if (activeInHierarchy_ && c->enabled_ && !c->enabledCalled_) {
      c->enabledCalled_ = true;
      c->OnEnable();
    }
  }
}

void GameObject::DeactivateComponents() {
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->enabledCalled_) {
      c->enabledCalled_ = false;
      c->OnDisable();
    }
    // Stops routines of disabled components too, since SetEnabled(false) leaves them running.
    Routines::StopAll(c);
  }
}

void GameObject::RefreshActive(bool parentActive) {
  bool now = activeSelf_ && parentActive && !building_;
  // Children depend on this object only through this result, so an unchanged value ends the
  // descent.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  // Without the bump, ProcessStarts could skip an unchanged queue and leave these components
  // unstarted.
  if (now) ++Engine::startEpoch;
  if (now)
    ActivateComponents();
  else
    DeactivateComponents();
  // Children are walked by index: a callback above may have reparented or added one.
  auto& kids = transform_->children_;
  // Passes the current field, not `now`, as a callback may have switched the object again.
  for (size_t i = 0; i < kids.size(); ++i) kids[i]->gameObject()->RefreshActive(activeInHierarchy_);
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  Transform* p = transform_->parent();
  RefreshActive(p ? p->gameObject()->activeInHierarchy_ : true);
}

void GameObject::OnParentChanged() {
  Transform* p = transform_->parent();
  RefreshActive(p ? p->gameObject()->activeInHierarchy_ : true);
}

bool GameObject::SendMessage(std::string_view name) {
  bool handled = false;
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    // Disabled components receive the message as well, and a handled one still goes on to the
    // rest.
    if (!c->destroying_ && c->ReceiveMessage(name)) handled = true;
  }
  return handled;
}

GameObject* GameObject::Find(std::string_view name) {
  for (GameObject* g : Engine::Get().Objects())
    if (!g->destroying_ && g->activeInHierarchy_ && g->name_ == name) return g;
  return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  for (GameObject* g : Engine::Get().Objects())
    if (!g->destroying_ && g->activeInHierarchy_ && g->tag_ == tag) return g;
  return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  for (GameObject* g : Engine::Get().Objects())
    if (!g->destroying_ && g->activeInHierarchy_ && g->tag_ == tag) out.push_back(g);
  return out;
}

// Component members that need the object.
Transform* Component::transform() const { return gameObject_->transform(); }
const std::string& Component::name() const { return gameObject_->name(); }
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(std::string_view t) const { return gameObject_->CompareTag(t); }
bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_->activeInHierarchy(); }

void Component::SetEnabled(bool e) {
  if (enabled_ == e) return;
  enabled_ = e;
  if (e) ++Engine::startEpoch;
  // On an inactive object only the flag changes; ActivateComponents runs the callbacks later.
  if (!gameObject_->activeInHierarchy() || destroying_) return;
  if (e && !enabledCalled_) {
    // Happens when an earlier component's Awake enables a later, disabled one while
    // ActivateComponents is still on its way to it.
    if (!awoken_) {
      awoken_ = true;
      Awake();
    }
    enabledCalled_ = true;
    OnEnable();
  } else if (!e && enabledCalled_) {
    enabledCalled_ = false;
    OnDisable();
  }
}

}  // namespace eng
