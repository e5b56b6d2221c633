/*
 * Pins down the random ranges, the repeatability of a seeded simulation and the fixed-step clock.
 * Engine, Time and Random are global state, so RunScene resets the first two and seeds the third
 * before it creates objects, then steps 60 frames and returns a hash of the result. Equal seeds
 * must then give equal hashes.
 */
#include <map>
#include <set>
#include <vector>

#include "EngineFixture.h"

using namespace eng;

namespace {
class RandomTime : public testsupport::EngineTest {};

struct Mover : Behaviour {
  void Update() override {
    transform()->SetPosition(transform()->position() + Vector3(Random::Range(-1.0f, 1.0f), 0, Random::Range(0, 3)));
  }
};

uint64_t RunScene(uint64_t seed) {
  Engine::Get().Reset();
  Time::Reset();
  Random::InitState(seed);
  for (int i = 0; i < 5; ++i) GameObject::Create(std::string("m").append(std::to_string(i)))->AddComponent<Mover>();
  // Time restarts from zero here, so two runs pass the engine identical deltas and timestamps and
  // differ only by seed.
  double t = 0;
  for (int f = 0; f < 60; ++f) {
    Input::BeginFrame();
    t += 1.0 / 60;
    Engine::Get().Frame(1.0 / 60, t);
  }
  return Engine::Get().StateHash();
}
}  // namespace

TEST_F(RandomTime, IntegerRangesExcludeTheMaximum) {
  std::map<int, int> seen;
  for (int i = 0; i < 5000; ++i) ++seen[Random::Range(2, 7)];
  EXPECT_EQ(seen.size(), 5u);
  EXPECT_EQ(seen.begin()->first, 2);
  EXPECT_EQ(seen.rbegin()->first, 6);
  // The spread of a fair count is about 28, so 800 lies some seven deviations below the mean and
  // chance won't fail it.
  for (auto& [v, n] : seen) EXPECT_GT(n, 800) << v;  // roughly even: 1000 each
  // An empty range gives back its minimum; a range one wide, as below, can give only that value.
  EXPECT_EQ(Random::Range(4, 4), 4);
  EXPECT_EQ(Random::Range(-3, -2), -3);
}

TEST_F(RandomTime, NeighbouringSeedsAreNotShiftedCopies) {
  auto draws = [](uint64_t seed) {
    Random::InitState(seed);
    std::vector<int> v;
    for (int i = 0; i < 8; ++i) v.push_back(Random::Range(0, 1000000));
    return v;
  };
  std::vector<int> a = draws(1), b = draws(2);
  EXPECT_NE(a, b);
  // Compares draws 2 to 8 of seed 1 with draws 1 to 7 of seed 2. They would match if the seed were
  // merely a position in one common sequence.
  EXPECT_NE(std::vector<int>(a.begin() + 1, a.end()), std::vector<int>(b.begin(), b.end() - 1));
  EXPECT_EQ(draws(7), draws(7));
}

TEST_F(RandomTime, FloatRangesStayInsideTheClosedInterval) {
  float lo = 1, hi = 0;
  for (int i = 0; i < 20000; ++i) {
    float v = Random::Range(0.5f, 1.5f);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
    ASSERT_GE(v, 0.5f);
    ASSERT_LE(v, 1.5f);
  }
  // Each outer hundredth of the interval should get about 200 of the 20000 draws, so both ends
  // must be approached.
  EXPECT_LT(lo, 0.51f);
  EXPECT_GT(hi, 1.49f);
}

TEST_F(RandomTime, SameSeedSameStateHash) {
  uint64_t a = RunScene(42), b = RunScene(42), c = RunScene(43);
  EXPECT_EQ(a, b);
  // Without a differing seed, a hash that ignored the positions would pass too.
  EXPECT_NE(a, c);
}

TEST_F(RandomTime, FixedStepsAccumulateAndAreCapped) {
  struct Counter : Behaviour {
    int steps = 0;
    void FixedUpdate() override { ++steps; }
  };
  auto* c = GameObject::Create("c")->AddComponent<Counter>();
  Frames(10, 0.01);  // 0.1 s: five steps
  EXPECT_EQ(c->steps, 5);
  c->steps = 0;
  Frame(5.0);  // a long hitch: capped frame time and capped steps
  EXPECT_LE(c->steps, Time::maxFixedStepsPerFrame);
  EXPECT_LE(Time::deltaTime, Time::maximumDeltaTime + 1e-6f);
  c->steps = 0;
  Time::timeScale = 0.5f;
  Frames(10, 0.02);
  // Ten frames of 0.02 s at half speed make 0.1 s of scaled time, five steps again. A backlog left
  // by the long hitch would push the count higher.
  EXPECT_EQ(c->steps, 5) << "fixed steps follow scaled time";
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime, 0.02f);
  EXPECT_FLOAT_EQ(Time::deltaTime, 0.01f);
}
