// Physics: a run-like scene stepped at the fixed rate. One capsule running over ground strips,
// 60 box obstacles, 250 pickup triggers (most pooled and inactive), a magnet sphere around the
// character, a kinematic destroyer behind it, and 30 casts per step.
#include <LinearMath/btAlignedAllocator.h>
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <vector>

#include "AllocCounter.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

using namespace eng;

namespace {

// Bullet allocates through its own hook, not operator new: count those as well.
std::atomic<uint64_t> g_bulletAllocs{0};
// Relaxed order is enough because only the total is read. Memory comes from malloc, so it must be
// released with std::free, the partner registered in BM_PhysicsRunLike.
void* CountingAlloc(size_t n) {
  g_bulletAllocs.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(n);
}

constexpr int kCoinLayer = 9;
constexpr float kLanes[3] = {-1.5f, 0.0f, 1.5f};
constexpr float kTrackEnd = 800.0f;

// A collected coin is only switched off, which puts it back in the pool that RunDriver draws from.
// BuildRunScene tags the runner "Player" but sets no tag on its magnet child.
struct Coin : Behaviour {
  void OnTriggerEnter(Collider& other) override {
    if (other.gameObject()->CompareTag("Player")) gameObject()->SetActive(false);
  }
};

// Runs, changes lane now and then, and casts like the coin placement and ground checks do.
struct RunDriver : Behaviour {
  // BuildRunScene fills these pointers, and they must be set before the first FixedUpdate, which
  // uses body and destroyer without a null test. The driver does not own what they point to.
  Rigidbody* body = nullptr;
  Transform* destroyer = nullptr;
  std::vector<Transform*> obstacles;
  std::vector<GameObject*> coins;
  int step = 0;
  int hits = 0;

  void FixedUpdate() override {
    ++step;
    Vector3 p = transform()->position();
    if (p.x > kTrackEnd) {
      transform()->SetPosition({2, p.y, p.z});  // wrap around: the track is endless
      // Read again so that everything below works from the wrapped position.
      p = transform()->position();
    }
    float speed = 10.0f + static_cast<float>(step % 1000) * 0.02f;  // 10 to 30 units/s
    // The target lane changes every 60 steps and the cycle repeats after 180: step 59 aims at
    // -1.5, step 60 at 0, step 120 at 1.5.
    float lane = kLanes[(step / 60) % 3];
    Vector3 v = body->velocity();
    // The vertical speed is kept so gravity still acts. Sideways speed shrinks with the distance
    // left: moving from -1.5 to 0 starts at 7.5 units/s and eases off near the lane.
    body->SetVelocity({speed, v.y, (lane - p.z) * 5.0f});
    destroyer->SetPosition({p.x - 10.0f, 1.0f, 0.0f});

    // Pools: what fell behind goes ahead again.
    for (size_t i = 0; i < obstacles.size(); ++i) {
      Vector3 o = obstacles[i]->position();
      // The second test matters after a wrap: with the runner at 2, an obstacle at 850 is beyond
      // 202 and comes back. The farthest new place is 100 + 59 * 1.5 = 188.5 ahead, inside the 200
      // limit, so a moved obstacle is not moved again on the next step.
      if (o.x < p.x - 20.0f || o.x > p.x + 200.0f)
        obstacles[i]->SetPosition({p.x + 100.0f + static_cast<float>(i) * 1.5f, 1.0f, o.z});
    }
    int active = 0;
    // Counted before the loop so it can hold the refill to 40 live coins. A coin retired in the
    // loop lowers the count, which lets a later one take its place in the same step.
    for (GameObject* c : coins) active += c->activeSelf() ? 1 : 0;
    for (size_t i = 0; i < coins.size(); ++i) {
      GameObject* c = coins[i];
      Transform* t = c->transform();
      if (c->activeSelf() && t->position().x < p.x - 15.0f) {
        c->SetActive(false);
        --active;
      } else if (!c->activeSelf() && active < 40 && step % 3 == 0) {
        // The index spreads coins from 60 to 117 units ahead, in steps of 3, and deals them over
        // the three lanes.
        t->SetPosition({p.x + 60.0f + static_cast<float>(i % 20) * 3.0f, 1.0f, kLanes[i % 3]});
        c->SetActive(true);
        ++active;
      }
    }

    RaycastHit hit;
    // Clears the coin layer's bit, so coins never count as hits.
    int mask = Physics::DefaultRaycastLayers & ~(1 << kCoinLayer);
    // These 29 lines and the ray below make 30 casts a step. They run straight down from 11 to 1,
    // ending above the ground's top at 0.
    for (int i = 0; i < 29; ++i) {
      Vector3 from{p.x + 20.0f + static_cast<float>(i) * 3.0f, 11.0f, kLanes[i % 3]};
      if (Physics::Linecast(from, {from.x, 1.0f, from.z}, hit, mask, false)) ++hits;
    }
    if (Physics::Raycast(p, Vector3::down(), hit, 1.5f)) ++hits;
  }
};

// Starts from a reset engine and clock, so repeated runs begin alike. The returned driver belongs
// to the scene and is for use only until the next Reset.
RunDriver* BuildRunScene() {
  Engine::Get().Reset();
  Time::Reset();
  Physics::SetGravity({0, -20, 0});
  for (int i = 0; i < 4; ++i) {
    GameObject* g = GameObject::Create("chao");
    // Centres at 112.5, 337.5, 562.5 and 787.5 join the 225-long strips into one floor from 0 to
    // 900, past the wrap point at 800. Half the height of 1 puts its top at 0.
    g->transform()->SetPosition({112.5f + 225.0f * static_cast<float>(i), -0.5f, 0});
    g->AddComponent<BoxCollider>()->SetSize({225, 1, 12});
  }
  GameObject* player = GameObject::Create("Zandorinho");
  player->SetTag("Player");
  // 0.9 is half the capsule's height, so the runner starts standing on the floor.
  player->transform()->SetPosition({2, 0.9f, 0});
  auto* cap = player->AddComponent<CapsuleCollider>();
  cap->SetRadius(0.45f);
  cap->SetHeight(1.8f);
  auto* driver = player->AddComponent<RunDriver>();
  driver->body = player->AddComponent<Rigidbody>();
  GameObject* magnet = GameObject::Create("Ima", player->transform());
  auto* ms = magnet->AddComponent<SphereCollider>();
  ms->SetRadius(3.0f);
  ms->SetIsTrigger(true);

  GameObject* destroyer = GameObject::Create("Destruidor");
  auto* db = destroyer->AddComponent<BoxCollider>();
  db->SetSize({1, 6, 8});
  db->SetIsTrigger(true);
  destroyer->AddComponent<Rigidbody>()->SetIsKinematic(true);
  driver->destroyer = destroyer->transform();

  for (int i = 0; i < 60; ++i) {
    GameObject* o = GameObject::Create("obstaculo");
    // The boxes line both sides. Their inner faces are at 2.7, while a runner in an outer lane
    // reaches 1.5 + 0.45 = 1.95, so it passes without touching them.
    o->transform()->SetPosition({10.0f + static_cast<float>(i) * 3.0f, 1.0f, (i % 2) ? 3.2f : -3.2f});
    o->AddComponent<BoxCollider>()->SetSize({1, 2, 1});
    driver->obstacles.push_back(o->transform());
  }
  for (int i = 0; i < 250; ++i) {
    GameObject* c = GameObject::Create("moeda");
    c->SetLayer(kCoinLayer);
    c->transform()->SetPosition({20.0f + static_cast<float>(i) * 3.0f, 1.0f, kLanes[i % 3]});
    auto* s = c->AddComponent<SphereCollider>();
    s->SetRadius(0.5f);
    s->SetIsTrigger(true);
    c->AddComponent<Coin>();
    // The first 40 start live, matching the limit in FixedUpdate; the other 210 wait in the pool.
    if (i >= 40) c->SetActive(false);
    driver->coins.push_back(c);
  }
  return driver;
}

void BM_PhysicsRunLike(benchmark::State& state) {
  // Installed before the scene is built, so what Bullet allocates for it is counted and freed by
  // the matching function.
  btAlignedAllocSetCustom(CountingAlloc, std::free);
  RunDriver* driver = BuildRunScene();
  double now = 0;
  auto frame = [&] {
    now += 0.02;
    Engine::Get().Frame(0.02, now);
  };
  for (int i = 0; i < 600; ++i) frame();  // warm-up: pools, pair caches, array growth
  // Both baselines are taken after the warm-up, so the counters show steady running and not the
  // building of the scene.
  uint64_t allocs0 = bench::AllocationCount();
  uint64_t bullet0 = g_bulletAllocs.load();
  uint64_t steps = 0;
  auto t0 = std::chrono::steady_clock::now();
  for (auto _ : state) {
    frame();
    ++steps;
  }
  double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
  uint64_t allocs = bench::AllocationCount() - allocs0;  // read before the counters map allocates
  uint64_t bulletAllocs = g_bulletAllocs.load() - bullet0;
  double n = static_cast<double>(steps);
  state.counters["us_per_step"] = us / n;
  state.counters["allocs_per_step"] = static_cast<double>(allocs) / n;
  state.counters["bullet_allocs_per_step"] = static_cast<double>(bulletAllocs) / n;
  state.counters["x"] = driver->transform()->position().x;
  state.counters["casts_hit"] = static_cast<double>(driver->hits);
  Engine::Get().Reset();
}
BENCHMARK(BM_PhysicsRunLike)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace
