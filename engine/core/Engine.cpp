#include "engine/core/Engine.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "engine/core/Fnv1a.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace eng {

namespace {
std::string Lower(std::string_view s) {
  std::string o(s);
  for (char& c : o) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return o;
}
}  // namespace

Engine& Engine::Get() {
  static Engine e;
  return e;
}

// The frame, in order (the backend has already polled input):
//   1. Start for components that became ready
//   2. fixed steps from accumulated scaled time, 0.02 s each: FixedUpdate, then each system's
//      FixedStep (the physics step, then trigger and collision callbacks)
//   3. Start again (components added by contacts), then Update
//   4. routines whose wait is over
//   5. LateUpdate
//   6. rendering, then the GUI passes (OnGUI per input event and once to repaint)
//   7. end of frame: delayed and deferred destroys, then a pending scene load
void Engine::Frame(double realDt, double realNow) {
  int steps = Time::BeginFrame(realDt, realNow);
  ProcessStarts();
  for (int i = 0; i < steps; ++i) {
    Time::inFixedStep = true;
    RunFixedUpdate();
    for (EngineSystem* s : systems_) s->FixedStep();
    Time::inFixedStep = false;
    ProcessStarts();
  }
  RunUpdate();
  Routines::ResumeAll();
  RunLateUpdate();
  if (!renderSkipped_)
    for (EngineSystem* s : systems_) s->Render();
  for (EngineSystem* s : systems_) s->GUI();
  EndOfFrame();
}

void Engine::AddObject(GameObject* g) { objects_.push_back(g); }

void Engine::RegisterComponent(Component* c) {
  ++componentCount_;
  unsigned bits = c->callbackBits();
  if (bits & kCallsUpdate) update_.push_back(c);
  if (bits & kCallsFixedUpdate) fixed_.push_back(c);
  if (bits & kCallsLateUpdate) late_.push_back(c);
  if (bits & kCallsOnGUI) gui_.push_back(c);
  if (!c->inStartQueue_) {
    c->inStartQueue_ = true;
    startQueue_.push_back(c);
    ++startEpoch;
  }
}

void Engine::ProcessStarts() {
  // Nothing waiting can have become ready since the last walk: most calls, with pools of
  // parked objects, find the queue long and unchanged.
  if (startEpoch == walkedEpoch_ && startQueue_.size() == walkedSize_) return;
  walkedEpoch_ = startEpoch;
  // Walked by index: a Start may add components, which join the queue and start in this pass.
  size_t keep = 0;
  ++walkDepth_;
  for (size_t i = 0; i < startQueue_.size(); ++i) {
    Component* c = startQueue_[i];
    if (c->destroying_) {
      c->inStartQueue_ = false;
      continue;
    }
    if (c->enabled_ && c->gameObject_->activeInHierarchy() && c->awoken_) {
      c->inStartQueue_ = false;
      c->started_ = true;
      c->Start();
    } else {
      startQueue_[keep++] = c;  // waits until it is enabled on an active object
    }
  }
  --walkDepth_;
  // Entries kept were compacted to the front; anything appended after i passed is processed.
  startQueue_.resize(keep);
  walkedSize_ = keep;
}

template <class F>
void Engine::Walk(std::vector<Component*>& list, F&& f) {
  // Components added during the walk are appended and wait for the next frame (their Start
  // has not run); destroyed ones leave the list only at the end of the frame.
  ++walkDepth_;
  size_t n = list.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = list[i];
    if (c->started_ && c->enabled_ && !c->destroying_ && c->gameObject_->activeInHierarchy()) f(c);
  }
  --walkDepth_;
}

void Engine::RunFixedUpdate() {
  Walk(fixed_, [](Component* c) { c->FixedUpdate(); });
}
void Engine::RunUpdate() {
  Walk(update_, [](Component* c) { c->Update(); });
}
void Engine::RunLateUpdate() {
  Walk(late_, [](Component* c) { c->LateUpdate(); });
}

void Engine::Destroy(GameObject* g, float delay) {
  if (!g || g->destroying_) return;
  if (delay > 0.0f) {
    delayed_.push_back({g->handleIndex(), g->handleGeneration(), false, Time::time + delay});
    return;
  }
  // Physics and others drop the object from the world at once; the objects themselves go at
  // the end of the frame.
  std::vector<GameObject*> stack{g};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    if (o->destroying_) continue;
    for (auto& c : o->components_) c->OnDestroyRequested();
    o->destroying_ = true;
    for (auto& c : o->components_) c->destroying_ = true;
    for (Transform* ch : o->transform_->children()) stack.push_back(ch->gameObject());
  }
  destroyQueue_.push_back(g);
}

void Engine::Destroy(Component* c, float delay) {
  if (!c || c->destroying_) return;
  if (dynamic_cast<Transform*>(c)) {
    Log::Warning("a Transform cannot be destroyed; destroy its object instead");
    return;
  }
  if (delay > 0.0f) {
    delayed_.push_back({c->handleIndex(), c->handleGeneration(), true, Time::time + delay});
    return;
  }
  c->OnDestroyRequested();
  c->destroying_ = true;
  destroyComponentQueue_.push_back(c);
}

void Engine::DontDestroyOnLoad(GameObject* g) {
  if (!g) return;
  Transform* root = g->transform()->root();
  root->gameObject()->dontDestroyOnLoad_ = true;
}

void Engine::DestroyImmediate(GameObject* g) {
  if (!g) return;
  std::vector<GameObject*> subtree;
  std::vector<GameObject*> stack{g};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    if (!o->destroying_) {
      for (auto& c : o->components_) c->OnDestroyRequested();
    }
    // Marked before any OnDisable runs, so a component destroying its neighbour there is not
    // queued for a later free of memory that goes with this object.
    for (auto& c : o->components_) c->destroying_ = true;
    o->destroying_ = true;
    subtree.push_back(o);
    for (Transform* ch : o->transform_->children()) stack.push_back(ch->gameObject());
  }
  // OnDisable and OnDestroy, parent before children.
  for (GameObject* o : subtree) {
    for (auto& c : o->components_) {
      c->destroying_ = true;
      if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        c->OnDisable();
      }
      Routines::StopAll(c.get());
    }
    o->activeInHierarchy_ = false;
  }
  for (GameObject* o : subtree)
    for (auto& c : o->components_)
      if (c->awoken_) c->OnDestroy();
  if (Transform* p = g->transform_->parent()) std::erase(p->children_, g->transform_);
  g->transform_->parent_ = nullptr;
  for (GameObject* o : subtree) o->toFree_ = true;
  anyFreed_ = true;
}

void Engine::FreeMarked() {
  if (!anyFreed_) return;
  anyFreed_ = false;
  auto gone = [](Component* c) { return c->gameObject_->toFree_; };
  // The destroy queues too: a component destroyed from an OnDisable during a scene unload
  // would otherwise be looked at again after it was freed.
  for (auto* list : {&update_, &fixed_, &late_, &gui_, &startQueue_}) std::erase_if(*list, gone);
  std::erase_if(destroyComponentQueue_, gone);
  std::erase_if(destroyQueue_, [](GameObject* g) { return g->toFree_; });
  std::vector<GameObject*> keep;
  keep.reserve(objects_.size());
  std::vector<GameObject*> dead;
  for (GameObject* g : objects_) (g->toFree_ ? dead : keep).push_back(g);
  objects_.swap(keep);
  for (GameObject* g : dead) {
    componentCount_ -= g->components_.size();
    g->transform_->children_.clear();
    g->transform_->parent_ = nullptr;
  }
  for (GameObject* g : dead) delete g;
}

void Engine::EndOfFrame() {
  // Delayed destroys whose time has come.
  if (!delayed_.empty()) {
    for (size_t i = 0; i < delayed_.size();) {
      Delayed d = delayed_[i];
      if (Time::time + 1e-9 < d.at) {
        ++i;
        continue;
      }
      delayed_.erase(delayed_.begin() + static_cast<long>(i));
      if (!ObjectRegistry::Alive(d.index, d.generation)) continue;
      for (GameObject* g : objects_) {
        if (!d.isComponent && g->handleIndex() == d.index) {
          Destroy(g);
          break;
        }
        if (d.isComponent) {
          for (auto& c : g->components_)
            if (c->handleIndex() == d.index) {
              Destroy(c.get());
              break;
            }
        }
      }
    }
  }
  // Components destroyed on their own.
  if (!destroyComponentQueue_.empty()) {
    std::vector<Component*> q;
    q.swap(destroyComponentQueue_);
    std::vector<Component*> removed;
    for (Component* c : q) {
      if (!ObjectRegistry::Alive(c->handleIndex(), c->handleGeneration())) continue;
      GameObject* g = c->gameObject_;
      if (g->destroying_) continue;  // goes with its object
      if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        c->OnDisable();
      }
      Routines::StopAll(c);
      if (c->awoken_) c->OnDestroy();
      removed.push_back(c);
    }
    if (!removed.empty()) {
      auto isRemoved = [&](Component* c) { return std::find(removed.begin(), removed.end(), c) != removed.end(); };
      for (auto* list : {&update_, &fixed_, &late_, &gui_, &startQueue_}) std::erase_if(*list, isRemoved);
      for (Component* c : removed) {
        GameObject* g = c->gameObject_;
        std::erase_if(g->components_, [&](const std::unique_ptr<Component>& p) { return p.get() == c; });
        --componentCount_;
      }
    }
  }
  if (!destroyQueue_.empty()) {
    std::vector<GameObject*> q;
    q.swap(destroyQueue_);
    for (GameObject* g : q)
      if (ObjectRegistry::Alive(g->handleIndex(), g->handleGeneration()) && !g->toFree_) DestroyImmediate(g);
  }
  FreeMarked();
  for (EngineSystem* s : systems_) s->EndFrame();
  ApplyPendingScene();
}

void Engine::RegisterScene(std::string_view name, std::function<void()> builder) {
  scenes_[Lower(name)] = std::move(builder);
}

bool Engine::HasScene(std::string_view name) const { return scenes_.count(Lower(name)) > 0; }

void Engine::LoadScene(std::string_view name) {
  if (!HasScene(name)) {
    Log::Error("no scene named \"" + std::string(name) + "\" to load");
    return;
  }
  pendingScene_ = std::string(name);
}

void Engine::ApplyPendingScene() {
  if (pendingScene_.empty()) return;
  std::string name;
  name.swap(pendingScene_);
  LoadSceneNow(name);
}

bool Engine::LoadSceneNow(std::string_view name) {
  auto it = scenes_.find(Lower(name));
  if (it == scenes_.end()) {
    Log::Error("no scene named \"" + std::string(name) + "\"");
    return false;
  }
  for (EngineSystem* s : systems_) s->SceneUnloading();
  std::vector<GameObject*> roots;
  for (GameObject* g : objects_)
    if (!g->transform_->parent() && !g->dontDestroyOnLoad_ && !g->toFree_) roots.push_back(g);
  for (GameObject* g : roots) DestroyImmediate(g);
  destroyQueue_.clear();
  FreeMarked();
  activeScene_ = std::string(name);
  if (sceneBuildHook_) sceneBuildHook_(activeScene_);
  it->second();
  for (EngineSystem* s : systems_) s->SceneLoaded();
  return true;
}

void Engine::AddSystem(EngineSystem* s) {
  if (std::find(systems_.begin(), systems_.end(), s) != systems_.end()) return;
  systems_.push_back(s);
  std::stable_sort(systems_.begin(), systems_.end(),
                   [](EngineSystem* a, EngineSystem* b) { return a->Order() < b->Order(); });
}

void Engine::RemoveSystem(EngineSystem* s) { std::erase(systems_, s); }

void Engine::BroadcastApplicationPause(bool paused) {
  for (size_t i = 0; i < objects_.size(); ++i)
    for (auto& c : objects_[i]->components_)
      if (c->awoken_ && !c->destroying_) c->OnApplicationPause(paused);
}

void Engine::BroadcastApplicationFocus(bool focused) {
  for (size_t i = 0; i < objects_.size(); ++i)
    for (auto& c : objects_[i]->components_)
      if (c->awoken_ && !c->destroying_) c->OnApplicationFocus(focused);
}

void Engine::BroadcastApplicationQuit() {
  for (size_t i = 0; i < objects_.size(); ++i)
    for (auto& c : objects_[i]->components_)
      if (c->awoken_ && !c->destroying_) c->OnApplicationQuit();
}

void Engine::Reset() {
  std::vector<GameObject*> roots;
  for (GameObject* g : objects_)
    if (!g->transform_->parent() && !g->toFree_) roots.push_back(g);
  for (GameObject* g : roots) DestroyImmediate(g);
  destroyQueue_.clear();
  destroyComponentQueue_.clear();
  delayed_.clear();
  FreeMarked();
  Routines::Clear();
  pendingScene_.clear();
  activeScene_.clear();
}

uint64_t Engine::StateHash() const {
  Fnv1a h;
  for (GameObject* g : objects_) {
    if (g->destroying_ || !g->activeInHierarchy()) continue;
    h.Add(g->name());
    Vector3 p = g->transform()->position();
    Quaternion q = g->transform()->rotation();
    // Quantised so that harmless float noise in the last bits does not change the hash.
    int32_t v[7] = {static_cast<int32_t>(std::lround(p.x * 1000)), static_cast<int32_t>(std::lround(p.y * 1000)),
                    static_cast<int32_t>(std::lround(p.z * 1000)), static_cast<int32_t>(std::lround(q.x * 1000)),
                    static_cast<int32_t>(std::lround(q.y * 1000)), static_cast<int32_t>(std::lround(q.z * 1000)),
                    static_cast<int32_t>(std::lround(q.w * 1000))};
    h.Add(v, sizeof v);
  }
  int64_t fc = Time::frameCount;
  h.Add(&fc, sizeof fc);
  return h.value;
}

}  // namespace eng
