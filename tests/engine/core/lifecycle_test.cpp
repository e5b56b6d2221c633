#include <algorithm>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/ComponentFactory.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"

using namespace eng;

namespace {
std::vector<std::string> g_calls;

struct Recorder : Behaviour {
  Recorder() = default;
  explicit Recorder(std::string i) : id(std::move(i)) {}
  std::string id = "r";
  void Awake() override { g_calls.push_back(id + ".Awake"); }
  void OnEnable() override { g_calls.push_back(id + ".OnEnable"); }
  void Start() override { g_calls.push_back(id + ".Start"); }
  void Update() override { g_calls.push_back(id + ".Update"); }
  void LateUpdate() override { g_calls.push_back(id + ".LateUpdate"); }
  void FixedUpdate() override { g_calls.push_back(id + ".FixedUpdate"); }
  void OnDisable() override { g_calls.push_back(id + ".OnDisable"); }
  void OnDestroy() override { g_calls.push_back(id + ".OnDestroy"); }
};

struct DisablesItselfInAwake : Behaviour {
  int starts = 0, updates = 0;
  void Awake() override { SetEnabled(false); }
  void Start() override { ++starts; }
  void Update() override { ++updates; }
};

struct Plain : Behaviour {};

std::vector<std::string> Take() {
  auto c = g_calls;
  g_calls.clear();
  return c;
}

class Lifecycle : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    g_calls.clear();
  }
};
}  // namespace

TEST_F(Lifecycle, OrderFromCreationThroughFirstFrame) {
  GameObject* g = GameObject::Create("a");
  g->AddComponent<Recorder>();
  EXPECT_EQ(Take(), (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  Frame(0.02);  // exactly one fixed step
  EXPECT_EQ(Take(), (std::vector<std::string>{"r.Start", "r.FixedUpdate", "r.Update", "r.LateUpdate"}));
  Frame(0.01);  // half a step: no FixedUpdate this frame
  EXPECT_EQ(Take(), (std::vector<std::string>{"r.Update", "r.LateUpdate"}));
}

TEST_F(Lifecycle, TogglingObjectAndComponent) {
  GameObject* g = GameObject::Create("a");
  auto* r = g->AddComponent<Recorder>();
  Frame();
  Take();
  g->SetActive(false);
  EXPECT_EQ(Take(), (std::vector<std::string>{"r.OnDisable"}));
  Frame();
  EXPECT_TRUE(Take().empty()) << "an inactive object gets no Update";
  g->SetActive(true);
  EXPECT_EQ(Take(), (std::vector<std::string>{"r.OnEnable"}));
  r->SetEnabled(false);
  r->SetEnabled(false);
  EXPECT_EQ(Take(), (std::vector<std::string>{"r.OnDisable"}));
  Frame();
  EXPECT_TRUE(Take().empty());
  r->SetEnabled(true);
  EXPECT_EQ(Take(), (std::vector<std::string>{"r.OnEnable"}));
}

TEST_F(Lifecycle, InactiveObjectWakesOnFirstActivationAndParentGatesChildren) {
  GameObject* parent = GameObject::Create("p");
  GameObject* child = GameObject::Create("c", parent->transform());
  parent->SetActive(false);
  child->AddComponent<Recorder>("c");
  EXPECT_TRUE(Take().empty()) << "Awake waits until the object is active in the hierarchy";
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
  parent->SetActive(true);
  EXPECT_EQ(Take(), (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
  Frame();
  EXPECT_EQ(Take().front(), "c.Start");
}

TEST_F(Lifecycle, ComponentDisabledInAwakeStartsOnlyOnceEnabled) {
  GameObject* g = GameObject::Create("a");
  auto* d = g->AddComponent<DisablesItselfInAwake>();
  Frames(3);
  EXPECT_EQ(d->starts, 0);
  EXPECT_EQ(d->updates, 0);
  d->SetEnabled(true);
  Frame();
  EXPECT_EQ(d->starts, 1);
  EXPECT_EQ(d->updates, 1);
}

TEST_F(Lifecycle, DestroyIsDeferredAndRefsGoNullAfterward) {
  GameObject* g = GameObject::Create("a");
  GameObject* child = GameObject::Create("child", g->transform());
  auto* r = g->AddComponent<Recorder>();
  Ref<GameObject> ref(g);
  Ref<GameObject> childRef(child);
  Ref<Recorder> compRef(r);
  Frame();
  Take();
  Destroy(g);
  EXPECT_TRUE(ref) << "the object stays until the end of the frame";
  Frame();
  EXPECT_FALSE(ref);
  EXPECT_FALSE(childRef) << "children go with their parent";
  EXPECT_FALSE(compRef);
  auto calls = Take();
  EXPECT_EQ(calls, (std::vector<std::string>{"r.OnDisable", "r.OnDestroy"})) << "no Update after Destroy";
  // A new object may reuse the slot; the old handle must still test false.
  GameObject* again = GameObject::Create("b");
  EXPECT_FALSE(ref);
  EXPECT_TRUE(Ref<GameObject>(again));
}

TEST_F(Lifecycle, DestroyWithDelayUsesScaledTime) {
  GameObject* g = GameObject::Create("a");
  Ref<GameObject> ref(g);
  Destroy(g, 0.5f);
  Frames(20, 0.02);  // 0.4 s
  EXPECT_TRUE(ref);
  Frames(6, 0.02);
  EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, DestroyingAComponentLeavesTheObject) {
  GameObject* g = GameObject::Create("a");
  auto* r = g->AddComponent<Recorder>();
  Frame();
  Take();
  Destroy(r);
  Frame();
  EXPECT_EQ(Take(), (std::vector<std::string>{"r.OnDisable", "r.OnDestroy"}));
  EXPECT_EQ(g->GetComponent<Recorder>(), nullptr);
  EXPECT_NE(GameObject::Find("a"), nullptr);
}

namespace {
// Like an achievement system that takes its texts component away when it is switched off.
struct RemovesItsNeighbour : Behaviour {
  Ref<Component> neighbour;
  void OnDisable() override {
    if (neighbour) Destroy(neighbour.get());
  }
};
}  // namespace

TEST_F(Lifecycle, AComponentRemovingItsNeighbourWhileItsObjectGoesIsNotFreedTwice) {
  // 0, 1: the neighbour on the same object, destroyed directly or by a scene load; 2: on
  // another object that the same scene load takes afterwards.
  for (int caso = 0; caso < 3; ++caso) {
    const bool viaScene = caso > 0;
    GameObject* g = GameObject::Create("a");
    auto* r = g->AddComponent<RemovesItsNeighbour>();
    r->neighbour = (caso == 2 ? GameObject::Create("b") : g)->AddComponent<Recorder>();
    Frame();
    Take();
    if (viaScene) {
      Engine::Get().RegisterScene("vazia", [] {});
      ASSERT_TRUE(Engine::Get().LoadSceneNow("vazia"));
    } else {
      Engine::Get().DestroyImmediate(g);
    }
    // The neighbour went with its object, once; the frame after must not touch it again.
    EXPECT_EQ(Take(), (std::vector<std::string>{"r.OnDisable", "r.OnDestroy"}));
    Frame();
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(GameObject::Find("a"), nullptr);
    EXPECT_EQ(GameObject::Find("b"), nullptr);
  }
}

namespace {
// Changes the world while the engine walks its Update list.
struct Mutator : Behaviour {
  GameObject* victim = nullptr;
  int updates = 0;
  void Update() override {
    ++updates;
    if (updates == 1) {
      gameObject()->AddComponent<Recorder>("added");
      GameObject::Create("spawned")->AddComponent<Recorder>("spawned");
      if (victim) Destroy(victim);
    }
  }
};
}  // namespace

TEST_F(Lifecycle, StructuralChangesDuringAWalkApplyAfterIt) {
  GameObject* g = GameObject::Create("a");
  GameObject* victim = GameObject::Create("victim");
  auto* m = g->AddComponent<Mutator>();
  m->victim = victim;
  victim->AddComponent<Recorder>("victim");
  Take();
  Frame(0.005);  // short frames: no fixed step to clutter the record
  // The victim was destroyed during the walk, so it gets no Update or LateUpdate after the
  // request; the new components woke at once but update only from the next frame, after Start.
  EXPECT_EQ(Take(), (std::vector<std::string>{"victim.Start", "added.Awake", "added.OnEnable", "spawned.Awake",
                                              "spawned.OnEnable", "victim.OnDisable", "victim.OnDestroy"}));
  Frame(0.005);
  EXPECT_EQ(Take(), (std::vector<std::string>{"added.Start", "spawned.Start", "added.Update", "spawned.Update",
                                              "added.LateUpdate", "spawned.LateUpdate"}));
  EXPECT_EQ(m->updates, 2);
}

TEST_F(Lifecycle, FindByNameTagAndType) {
  GameObject* a = GameObject::Create("Alpha");
  a->SetTag("Player");
  a->AddComponent<Plain>();
  GameObject* b = GameObject::Create("Beta");
  b->SetTag("Moeda");
  b->AddComponent<Recorder>();
  EXPECT_EQ(GameObject::Find("Beta"), b);
  EXPECT_EQ(GameObject::FindWithTag("Player"), a);
  EXPECT_EQ(GameObject::FindObjectOfType<Recorder>(), b->GetComponent<Recorder>());
  b->SetActive(false);
  EXPECT_EQ(GameObject::Find("Beta"), nullptr) << "finds skip inactive objects";
  EXPECT_EQ(GameObject::FindObjectOfType<Recorder>(), nullptr);
  EXPECT_EQ(GameObject::FindObjectOfType<Recorder>(true), b->GetComponent<Recorder>());
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Moeda").size(), 0u);
}

TEST_F(Lifecycle, FactoryAddsComponentsByClassName) {
  ComponentFactory::Register<Recorder>("RecorderTeste");
  GameObject* g = GameObject::Create("a");
  Component* c = g->AddComponent("RecorderTeste");
  ASSERT_NE(c, nullptr);
  EXPECT_NE(dynamic_cast<Recorder*>(c), nullptr);
  EXPECT_EQ(Take(), (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  EXPECT_EQ(g->AddComponent("NaoExiste"), nullptr);
  EXPECT_TRUE(Log::Contains("NaoExiste"));
}

TEST_F(Lifecycle, InstantiateWakesTheHierarchyOnlyWhenBuilt) {
  struct SeesChild : Behaviour {
    bool sawChild = false;
    void Awake() override { sawChild = transform()->Find("filho") != nullptr; }
  };
  const Prefab* p = Prefab::Register("Teste/Caixa", "Caixa", [](GameObject& root) {
    root.AddComponent<SeesChild>();
    GameObject::Create("filho", root.transform())->AddComponent<Recorder>("filho");
  });
  GameObject* g = Instantiate(Resources::LoadPrefab("Teste/Caixa"), Vector3{1, 2, 3}, Quaternion::Euler(0, 90, 0));
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->name(), "Caixa(Clone)");
  EXPECT_TRUE(g->GetComponent<SeesChild>()->sawChild);
  EXPECT_EQ(Take(), (std::vector<std::string>{"filho.Awake", "filho.OnEnable"}));
  Transform* child = g->transform()->Find("filho");
  EXPECT_NEAR(child->position().x, 1.0f, 1e-5f);
  EXPECT_NEAR(child->position().z, 3.0f, 1e-5f);
  EXPECT_EQ(Resources::LoadPrefab("Teste/NaoHa"), nullptr);
  EXPECT_TRUE(Log::Contains("Teste/NaoHa"));
  (void)p;
}

TEST_F(Lifecycle, SceneLoadAtEndOfFrameKeepsSurvivors) {
  int builds = 0;
  Engine::Get().RegisterScene("Jogo", [&] {
    ++builds;
    GameObject::Create("cenario");
  });
  ASSERT_TRUE(Engine::Get().LoadSceneNow("Jogo"));
  GameObject* keeper = GameObject::Create("keeper");
  DontDestroyOnLoad(keeper);
  GameObject* child = GameObject::Create("keeperChild", keeper->transform());
  Ref<GameObject> oldScene(GameObject::Find("cenario"));
  Engine::Get().LoadScene("jogo");  // names are case-insensitive
  EXPECT_TRUE(oldScene) << "loading waits for the end of the frame";
  Frame();
  EXPECT_FALSE(oldScene);
  EXPECT_EQ(builds, 2);
  EXPECT_NE(GameObject::Find("cenario"), nullptr);
  EXPECT_EQ(GameObject::Find("keeper"), keeper);
  EXPECT_EQ(GameObject::Find("keeperChild"), child);
  EXPECT_FALSE(Engine::Get().LoadSceneNow("Nenhuma"));
}

namespace {
// Destroys its sibling when it is disabled, as a screen that owns a helper component does.
struct DestroysSiblingOnDisable : Behaviour {
  Component* sibling = nullptr;
  void OnDisable() override {
    if (sibling) Destroy(sibling);
  }
};
struct CountsDestroy : Behaviour {
  static inline int destroyed = 0;
  void OnDestroy() override { ++destroyed; }
};
}  // namespace

// A component queued for destruction while its scene unloads is freed with the scene and
// never touched again (under AddressSanitizer the next frame read freed memory).
TEST_F(Lifecycle, ComponentDestroyedWhileItsSceneUnloadsIsNotVisitedAfterwards) {
  Engine::Get().RegisterScene("Cena", [] {
    GameObject* g = GameObject::Create("tela");
    // The helper comes after its owner, so it is still live when the owner is disabled.
    auto* owner = g->AddComponent<DestroysSiblingOnDisable>();
    owner->sibling = g->AddComponent<CountsDestroy>();
  });
  CountsDestroy::destroyed = 0;
  ASSERT_TRUE(Engine::Get().LoadSceneNow("Cena"));
  Frame();
  ASSERT_TRUE(Engine::Get().LoadSceneNow("Cena"));
  Frame();
  Frame();
  EXPECT_EQ(CountsDestroy::destroyed, 1);
  EXPECT_NE(GameObject::Find("tela"), nullptr);
}

namespace {
// On its way out it removes a component of another object, as menus drop their helpers.
struct RemovesOtherOnDestroy : Behaviour {
  Ref<Component> other;
  void OnDestroy() override {
    if (other) Destroy(other.get());
  }
};
}  // namespace

TEST_F(Lifecycle, AComponentRemovedByAnotherDuringASceneLoadGoesWithItsObject) {
  Engine::Get().RegisterScene("Cena", [] {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    auto* p = b->AddComponent<Recorder>("b");
    a->AddComponent<RemovesOtherOnDestroy>()->other.Reset(p);
  });
  ASSERT_TRUE(Engine::Get().LoadSceneNow("Cena"));
  Take();
  // The second load frees "b" while its component still waits in the destroy queue; the
  // frame after must not reach it (a use after free under the sanitizers).
  ASSERT_TRUE(Engine::Get().LoadSceneNow("Cena"));
  Frame();
  Frame();
  EXPECT_NE(GameObject::Find("b"), nullptr);
  const auto calls = Take();
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "b.OnDestroy"), 1);
}

namespace {
// Destroys a component of another object when its own object goes (a HUD taking the pause
// menu's GUI with it).
struct LevaJunto : Behaviour {
  Ref<Component> outro;
  void OnDestroy() override {
    if (outro) Destroy(outro.get());
  }
};
}  // namespace

TEST_F(Lifecycle, AComponentDestroyedWhileASceneLoadFreesItsObjectIsForgotten) {
  Engine::Get().RegisterScene("Cena", [] {
    GameObject* menu = GameObject::Create("menu");
    auto* alvo = menu->AddComponent<Plain>();
    GameObject* hud = GameObject::Create("hud");
    hud->AddComponent<LevaJunto>()->outro = alvo;
  });
  ASSERT_TRUE(Engine::Get().LoadSceneNow("Cena"));
  // The second load frees both objects; the destroy asked for on the way must not reach the
  // freed component at the next end of frame (the sanitizer build reads freed memory there).
  ASSERT_TRUE(Engine::Get().LoadSceneNow("Cena"));
  Frame();
  Frame();
  EXPECT_NE(GameObject::Find("menu"), nullptr);
  EXPECT_NE(GameObject::Find("menu")->GetComponent<Plain>(), nullptr);
}
