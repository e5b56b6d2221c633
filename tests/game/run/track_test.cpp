// Obstacle lanes, filling block slots from the pool, coin trails over obstacles and item spawns.
#include <map>

#include "RunFixture.h"
#include "engine/core/Prefab.h"
#include "engine/physics/BoxCollider.h"
#include "game/run/Cenario.h"
#include "game/run/GameManager.h"
#include "game/run/Obstaculo.h"

namespace {

using game::GameManager;
using game::Obstaculo;
using game::TipoObstaculo;
using runtest::RunFixture;

// The lanes come back as floats used directly as map keys, so SortearZ() must return exactly -1.5,
// 0 or 1.5; a value slightly off would appear as an extra lane. Only the keys of expectedLanes
// matter, the zeros are filler.
TEST_F(RunFixture, ObstacleLaneByType) {
  struct Caso {
    TipoObstaculo tipo;
    std::map<float, int> expectedLanes;
  };
  const Caso cases[] = {
      {TipoObstaculo::UM_SLOT, {{-1.5f, 0}, {0.0f, 0}, {1.5f, 0}}},
      {TipoObstaculo::DOIS_SLOTS, {{-1.5f, 0}, {0.0f, 0}}},
      {TipoObstaculo::TRES_SLOTS, {{0.0f, 0}}},
  };
  for (const Caso& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.tipo));
    std::map<float, int> seen;
    const int n = 3000;
    for (int i = 0; i < n; ++i) ++seen[Obstaculo::SortearZ(c.tipo)];
    ASSERT_EQ(seen.size(), c.expectedLanes.size());
    for (auto& [z, count] : seen) {
      ASSERT_TRUE(c.expectedLanes.count(z)) << z;
      // The lanes must be about equally likely, within 300 of an even share of 3000 draws: 1000
      // each for three lanes, 1500 each for two, and all 3000 for the single one.
      EXPECT_NEAR(count, n / static_cast<int>(c.expectedLanes.size()), n / 10);
    }
  }
}

// The fixture sets up one GameManager, and the helpers build obstacles and blocks by hand. The
// tests start the manager's coroutines directly and often check the result with no frame in
// between, which relies on StartCoroutine() running the body at once up to its first wait.
class Track : public RunFixture {
 protected:
  void SetUp() override {
    RunFixture::SetUp();
    eng::GameObject* g = eng::GameObject::Create("GameManager");
    // The object stays inactive while the coin prefab and the trail limit are filled in, so the
    // manager's start-up finds both already set.
    g->SetActive(false);
    gm = g->AddComponent<GameManager>();
    // The manager keeps a pointer to the fixture's own prefab, so that member has to stay alive
    // for as long as the manager may create coins.
    gm->coletaveis.moeda = &moeda;
    gm->coletaveis.maxTrilhasDeMoedas = 1;
    g->SetActive(true);
    Frame();
  }
  // A pool obstacle, already through its first start (free) unless `emUso`.
  Obstaculo* PoolObstacle(bool emUso, TipoObstaculo tipo = TipoObstaculo::UM_SLOT) {
    eng::GameObject* o = eng::GameObject::Create("Barril");
    o->SetTag("Obstaculo");
    Obstaculo* ob = o->AddComponent<Obstaculo>();
    ob->tipo = tipo;
    Frame();
    // The first start has just switched the obstacle off, which is what makes it free. Switching
    // it on again is enough for it to count as in use.
    if (emUso) o->SetActive(true);
    return ob;
  }
  game::Cenario* Block(int slots) {
    eng::GameObject* b = eng::GameObject::Create("Vila");
    auto* c = b->AddComponent<game::Cenario>();
    c->tipoDoCenario = game::TipoCenario::VILAREJO;
    for (int i = 0; i < slots; ++i) {
      eng::GameObject* s = eng::GameObject::Create("slot", b->transform());
      // Slots sit every 20 units: x 20, 40, 60 and so on.
      s->transform()->SetPosition({20.0f * static_cast<float>(i + 1), 0, 0});
      c->slotsObstaculos.emplace_back(s->transform());
    }
    return c;
  }
  eng::Prefab moeda{"Moeda", [](eng::GameObject& g) { g.SetTag("Moeda"); }};
  GameManager* gm = nullptr;
};

// Three slots compete for one free obstacle. The first slot, at x 20, gets it, and the other two
// must stay empty without a search that never ends. Two slots fail, yet the warning is logged
// once.
TEST_F(Track, FullPoolLeavesSlotsEmptyInsteadOfLoopingForever) {
  Obstaculo* livre = PoolObstacle(false);
  gm->pista.obstaculosBaixos = {PoolObstacle(true), livre, PoolObstacle(true)};
  game::Cenario* bloco = Block(3);
  gm->StartCoroutine(gm->GerarObstaculos(bloco));
  EXPECT_TRUE(livre->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(livre->transform()->position().x, 20.0f);
  EXPECT_EQ(gm->ObstaculosEmUso(), 3);
  EXPECT_EQ(eng::Log::CountContaining("every pool obstacle is in use"), 1u);  // once per block
}

// A stage change rebuilds the pool after 2 s. The fresh instances only park themselves in
// their first Start, so the rebuild must not report ready before that: a block filled at the
// moment it does would find every obstacle in use and leave its slots empty.
TEST_F(Track, RebuiltPoolIsFreeWhenItReportsReady) {
  eng::Prefab barril{"Barril", [](eng::GameObject& g) {
                       g.SetTag("Obstaculo");
                       g.AddComponent<Obstaculo>();
                     }};
  eng::Prefab pedra{"Pedra", [](eng::GameObject& g) {
                      g.SetTag("Obstaculo");
                      // The second prefab has another type, so the check on the first pool entry
                      // can tell the new pool from the old one.
                      g.AddComponent<Obstaculo>()->tipo = TipoObstaculo::DOIS_SLOTS;
                    }};
  // There is no old pool to keep at this point, so three frames are enough for the five instances
  // to be created and to park themselves.
  gm->StartCoroutine(gm->CriarPoolDeObstaculos({&barril}, game::TipoCenario::VILAREJO));
  Frames(3);
  ASSERT_FALSE(gm->pista.renovandoPoolDeObstaculos);
  ASSERT_EQ(gm->pista.obstaculosBaixos.size(), 5u);
  EXPECT_EQ(gm->ObstaculosEmUso(), 0);

  gm->StartCoroutine(gm->CriarPoolDeObstaculos({&pedra}, game::TipoCenario::DESERTO));
  EXPECT_TRUE(gm->pista.renovandoPoolDeObstaculos);
  int quadros = 0;
  // The limit of 300 frames, 5 s at 60 per second, turns a rebuild that never finishes into a
  // failed assertion instead of a hang.
  while (gm->pista.renovandoPoolDeObstaculos && quadros < 300) {
    Frame();
    ++quadros;
  }
  ASSERT_FALSE(gm->pista.renovandoPoolDeObstaculos);
  EXPECT_GE(quadros, 120);  // the old pool stays for 2 s
  ASSERT_EQ(gm->pista.obstaculosBaixos.size(), 5u);
  EXPECT_EQ(gm->pista.obstaculosBaixos[0]->tipo, TipoObstaculo::DOIS_SLOTS);
  EXPECT_EQ(gm->ObstaculosEmUso(), 0);

  // The block is filled in the very frame in which the pool reports ready. Four slots against five
  // obstacles must all be filled, with no warning.
  game::Cenario* bloco = Block(4);
  gm->StartCoroutine(gm->GerarObstaculos(bloco));
  EXPECT_EQ(gm->ObstaculosEmUso(), 4);
  EXPECT_EQ(eng::Log::CountContaining("every pool obstacle is in use"), 0u);
}

// A three-lane obstacle has z 0 as its only lane, so the random draw has a known result.
TEST_F(Track, PlacedObstacleTakesItsLaneOneFrameLater) {
  Obstaculo* o = PoolObstacle(false, TipoObstaculo::TRES_SLOTS);
  gm->pista.obstaculosBaixos = {o};
  // An old z of 1.5 makes it visible that placing the obstacle overwrites it with the slot's 0.
  o->transform()->SetPosition({0, 0, 1.5f});
  gm->StartCoroutine(gm->GerarObstaculos(Block(1)));
  EXPECT_TRUE(o->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(o->transform()->position().z, 0.0f);  // the slot's z first
  // Pushed off its lane by hand after being placed, the obstacle must be back at z 0 one frame
  // later, while x keeps the slot's 20. The lane step may therefore change z only.
  o->transform()->SetPosition({20, 0, 1.5f});
  Frame();
  EXPECT_FLOAT_EQ(o->transform()->position().z, 0.0f);
  EXPECT_FLOAT_EQ(o->transform()->position().x, 20.0f);
}

// The wall is 4.5 deep and has an item slot at the same height in each lane, so the expected
// heights hold whichever lane the trail takes.
TEST_F(Track, CoinTrailRampsOverAnItemSlot) {
  // A low wall across all three lanes at x 19..21 with an item slot 2.5 up in each lane.
  eng::GameObject* o = eng::GameObject::Create("Cerca");
  o->SetTag("Obstaculo");
  o->transform()->SetPosition({20, 0, 0});
  auto* box = o->AddComponent<eng::BoxCollider>();
  box->SetCenter({0, 1, 0});
  box->SetSize({2, 2, 4.5f});
  auto* ob = o->AddComponent<Obstaculo>();
  for (float z : {-1.5f, 0.0f, 1.5f}) {
    eng::GameObject* s = eng::GameObject::Create("slot", o->transform());
    s->transform()->SetPosition({20, 2.5f, z});
    ob->slotItens.emplace_back(s->transform());
  }
  ob->tipo = TipoObstaculo::TRES_SLOTS;
  Frame();             // first start: back to the pool
  o->SetActive(true);  // placed
  gm->GerarMoedas({0, 0, 0});
  // Coins are 5 apart, so the fifth, at x 20, falls inside the wall and rises to the slot's 2.5.
  // Its neighbours at x 15 and 25 take the midpoint, (1 + 2.5) / 2 = 1.75, and the rest stay at 1.
  const float expected[] = {1, 1, 1, 1.75f, 2.5f, 1.75f, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  for (int i = 0; i < 15; ++i) {
    SCOPED_TRACE(i);
    eng::Transform* c = gm->coletaveis.moedas[static_cast<size_t>(i)]->transform();
    EXPECT_FLOAT_EQ(c->position().x, 5.0f * static_cast<float>(i));
    EXPECT_FLOAT_EQ(c->position().y, expected[i]);
  }
}

// The chance reads as "one in n": 1 spawns on each call and 5 on about a fifth of them, while 0
// and negative values never spawn and must not be used as a divisor.
TEST_F(Track, ItemSpawnChance) {
  eng::GameObject* unico = eng::GameObject::Create("Esmeralda");
  unico->SetActive(false);
  eng::GameObject* coin = gm->ColocarMoeda({40, 1, 0});
  struct Caso {
    int chance;
    double rate;
  } const cases[] = {{0, 0.0}, {-3, 0.0}, {1, 1.0}, {5, 0.2}};
  for (const Caso& c : cases) {
    SCOPED_TRACE(c.chance);
    const int n = 2000;
    int ok = 0;
    for (int i = 0; i < n; ++i) {
      // A successful spawn can hide the coin and leaves the item active, so both are put back
      // before each draw to keep the draws independent.
      coin->SetActive(true);
      coin->transform()->SetPosition({40, 1, 0});
      unico->SetActive(false);
      if (gm->SpawnItem(unico, nullptr, c.chance, false, coin)) {
        ++ok;
        const eng::Vector3 p = unico->transform()->position();
        // In the coin's lane it takes the coin's place; elsewhere it floats at 1.5.
        if (p.z == 0.0f) {
          EXPECT_FALSE(coin->activeSelf());
          EXPECT_FLOAT_EQ(p.y, 1.0f);
        } else {
          EXPECT_TRUE(coin->activeSelf());
          EXPECT_FLOAT_EQ(p.y, 1.5f);
        }
      }
    }
    // For a rate of 0.2 over 2000 draws the standard deviation is about 0.009, so a margin of 0.03
    // leaves room for chance and still catches a wrong rate.
    EXPECT_NEAR(static_cast<double>(ok) / n, c.rate, 0.03);
  }
}

}  // namespace
