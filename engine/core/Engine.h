#pragma once
// The engine's object world: every GameObject, the per-callback lists, the frame phases,
// the plug-in systems (physics, rendering, GUI, audio), scenes and deferred destruction.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class GameObject;
class Component;

// A module that takes part in the frame (physics, renderer, GUI, audio).
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual int Order() const { return 0; }
  virtual void FixedStep() {}  // after FixedUpdate: the physics step and its callbacks
  virtual void Render() {}     // after LateUpdate
  virtual void GUI() {}        // the OnGUI passes
  virtual void EndFrame() {}   // after deferred destroys
  virtual void SceneUnloading() {}
  virtual void SceneLoaded() {}
};

class Engine {
 public:
  static Engine& Get();
  // Bumped whenever a waiting component may have become ready to start (an object became
  // active, a component was enabled or added): the start queue is walked again only then.
  static inline uint64_t startEpoch = 0;

  // One frame after the input poll; see the order in Engine.cpp.
  void Frame(double realDt, double realNow);

  const std::vector<GameObject*>& Objects() const { return objects_; }
  const std::vector<Component*>& GuiComponents() const { return gui_; }

  void Destroy(GameObject* g, float delay = 0.0f);
  void Destroy(Component* c, float delay = 0.0f);
  void DestroyImmediate(GameObject* g);
  void DontDestroyOnLoad(GameObject* g);

  void RegisterScene(std::string_view name, std::function<void()> builder);
  bool HasScene(std::string_view name) const;
  // Takes effect at the end of the frame; names are case-insensitive.
  void LoadScene(std::string_view name);
  // Loads at once (boot, tests). False when no scene has that name.
  bool LoadSceneNow(std::string_view name);
  const std::string& activeSceneName() const { return activeScene_; }

  // Called with the scene's name once the old scene is gone and before the new one is built
  // (a run's recorder seeds the generator here, so the whole scene replays from its seed).
  using SceneBuildHook = void (*)(const std::string& name);
  void SetSceneBuildHook(SceneBuildHook h) { sceneBuildHook_ = h; }

  // Frames that nobody will see (a replay fast-forwarding) skip the 3-D drawing; the GUI
  // passes still run, as they take part in play.
  void SetRenderSkipped(bool skip) { renderSkipped_ = skip; }
  bool renderSkipped() const { return renderSkipped_; }
  // A replay checked headless: nothing is ever shown, so purely visual motion may be left out.
  void SetOnlySimulating(bool v) { onlySimulating_ = v; }
  bool onlySimulating() const { return onlySimulating_; }

  void AddSystem(EngineSystem* s);
  void RemoveSystem(EngineSystem* s);

  // Frame phases, public for tests that drive a frame by hand.
  void ProcessStarts();
  void RunFixedUpdate();
  void RunUpdate();
  void RunLateUpdate();
  void EndOfFrame();

  void BroadcastApplicationPause(bool paused);
  void BroadcastApplicationFocus(bool focused);
  void BroadcastApplicationQuit();

  // Destroys every object and routine and forgets the scenes' state: a clean world for tests.
  void Reset();
  // A hash of every active object's name and pose and of the random state, for determinism checks.
  uint64_t StateHash() const;
  size_t ComponentCount() const { return componentCount_; }

 private:
  friend class GameObject;
  void AddObject(GameObject* g);
  void RegisterComponent(Component* c);
  void FreeMarked();
  void ApplyPendingScene();
  template <class F>
  void Walk(std::vector<Component*>& list, F&& f);

  std::vector<GameObject*> objects_;
  std::vector<Component*> update_, fixed_, late_, gui_, startQueue_;
  std::vector<GameObject*> destroyQueue_;
  std::vector<Component*> destroyComponentQueue_;
  struct Delayed {
    uint32_t index, generation;
    bool isComponent;
    double at;
  };
  std::vector<Delayed> delayed_;
  std::vector<EngineSystem*> systems_;
  std::map<std::string, std::function<void()>> scenes_;
  std::string activeScene_, pendingScene_;
  size_t componentCount_ = 0;
  SceneBuildHook sceneBuildHook_ = nullptr;
  bool renderSkipped_ = false;
  bool onlySimulating_ = false;
  uint64_t walkedEpoch_ = ~0ull;
  size_t walkedSize_ = 0;
  int walkDepth_ = 0;
  bool anyFreed_ = false;
};

// Game-facing shorthands.
inline void Destroy(GameObject* g, float delay = 0.0f) { Engine::Get().Destroy(g, delay); }
inline void Destroy(Component* c, float delay = 0.0f) { Engine::Get().Destroy(c, delay); }
inline void DontDestroyOnLoad(GameObject* g) { Engine::Get().DontDestroyOnLoad(g); }

}  // namespace eng
