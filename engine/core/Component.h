#pragma once
// Components and their lifecycle. A behaviour overrides the callbacks it needs; the engine
// only calls per-frame callbacks that a class actually overrides.
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"

namespace eng {

class GameObject;
class Transform;
class Collider;
struct Collision;

enum CallbackBits : unsigned {
  kCallsUpdate = 1u << 0,
  kCallsFixedUpdate = 1u << 1,
  kCallsLateUpdate = 1u << 2,
  kCallsOnGUI = 1u << 3,
};

class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  const std::string& name() const;
  const std::string& tag() const;
  bool CompareTag(std::string_view t) const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool e);
  // Enabled and on an active object.
  bool isActiveAndEnabled() const;

  // Lifecycle, in the order the engine calls them.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnGUI() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}

  // Contacts, dispatched after the physics step.
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnCollisionEnter(const Collision& /*c*/) {}
  virtual void OnCollisionStay(const Collision& /*c*/) {}
  virtual void OnCollisionExit(const Collision& /*c*/) {}

  // A named operation (animation events, messages). Return true when handled.
  virtual bool ReceiveMessage(std::string_view /*name*/) { return false; }

  // Engine-side notification that the object is about to leave the world (destroy requested).
  virtual void OnDestroyRequested() {}

  Coroutine StartCoroutine(Rotina&& r, const char* name = nullptr) { return Routines::Start(this, std::move(r), name); }
  void StopCoroutine(Coroutine c) { Routines::Stop(c); }
  void StopCoroutine(const char* name) { Routines::StopNamed(this, name); }
  void StopAllCoroutines() { Routines::StopAll(this); }

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  // Filled by the engine.
  unsigned callbackBits() const { return callbacks_; }
  bool awoken() const { return awoken_; }
  bool started() const { return started_; }
  bool destroying() const { return destroying_; }

  template <class T>
  static constexpr unsigned CallbacksOf() {
    unsigned m = 0;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) m |= kCallsUpdate;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) m |= kCallsFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) m |= kCallsLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::OnGUI), void (Component::*)()>) m |= kCallsOnGUI;
    return m;
  }

 private:
  friend class GameObject;
  friend class Engine;
  GameObject* gameObject_ = nullptr;
  unsigned callbacks_ = 0;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not
  bool destroying_ = false;
  bool inStartQueue_ = false;
};

// The name game code derives from.
class Behaviour : public Component {};
using MonoBehaviour = Behaviour;

}  // namespace eng
