// Touching pickups: each credits once, none is taken while the character is dying, a latifa
// is saved into the run's count and items, each kind sets off its own burst and "+1", the
// report's first pick-up counts from control, and the on-foot controller's jump and revive rules.
#include "RunFixture.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/CanvasText.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "game/player/MarcosDaPartida.h"
#include "game/player/PlayerStatus.h"
#include "game/player/ZandorinhoController.h"
#include "game/progression/PlayerInfo.h"
#include "game/run/EfeitosDeColeta.h"
#include "game/run/ItemColetavel.h"

namespace {

using game::ItemColetavel;
using game::TipoItem;

// The fixture builds a player with a weightless body, one capsule and a PlayerStatus, and the
// tests deliver a touch themselves by passing that capsule to the item's OnTriggerEnter. No test
// waits for physics to find an overlap, so the number and the moment of the touches are exact. The
// results are then read from the counters in PlayerStatus, from the item's own state, or from
// static marks and profile data.
class Pickup : public runtest::RunFixture {
 protected:
  void SetUp() override {
    RunFixture::SetUp();
    jogador = eng::GameObject::Create("Zandorinho");
    jogador->SetTag("Player");
    corpo = jogador->AddComponent<eng::Rigidbody>();
    corpo->SetUseGravity(false);
    capsula = jogador->AddComponent<eng::CapsuleCollider>();
    status = jogador->AddComponent<game::PlayerStatus>();
    Frame();
  }
  // The item is an active trigger at x 5, y 1. The burst test looks for that x, and the pool test
  // looks for the y changing to -100. The callers step one Frame() before touching it, so its
  // start-up has run by then.
  ItemColetavel* Item(TipoItem t, const char* tag) {
    eng::GameObject* g = eng::GameObject::Create(tag);
    g->SetTag(tag);
    g->transform()->SetPosition({5, 1, 0});
    g->AddComponent<eng::SphereCollider>()->SetIsTrigger(true);
    auto* it = g->AddComponent<ItemColetavel>();
    it->tipoDoItem = t;
    return it;
  }
  eng::GameObject* jogador = nullptr;
  eng::Rigidbody* corpo = nullptr;
  eng::CapsuleCollider* capsula = nullptr;
  game::PlayerStatus* status = nullptr;
};

TEST_F(Pickup, TouchedTwiceCreditsOnceAndEachKindCountsWhereItShould) {
  struct Caso {
    TipoItem tipo;
    const char* tag;
    // Expected counters after the touch. Emeralds and latifas also raise itensColetados, while a
    // coin raises only moedasColetadas.
    int moedas, esmeraldas, latifas, itens;
  } const casos[] = {
      {TipoItem::MOEDA, "Moeda", 1, 0, 0, 0},
      {TipoItem::ESMERALDA, "Esmeralda", 0, 1, 0, 1},
      {TipoItem::LATIFA, "Latifa", 0, 0, 1, 1},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.tag);
    // All rows share one PlayerStatus, so the counters go back to zero or a row would include what
    // the row before it collected.
    status->moedasColetadas = status->esmeraldasColetadas = status->latifas = status->itensColetados = 0;
    ItemColetavel* it = Item(c.tipo, c.tag);
    Frame();
    it->OnTriggerEnter(*capsula);  // two colliders of the body, one step
    it->OnTriggerEnter(*capsula);
    Frame();
    EXPECT_EQ(status->moedasColetadas, c.moedas);
    EXPECT_EQ(status->esmeraldasColetadas, c.esmeraldas);
    EXPECT_EQ(status->GetLatifas(), c.latifas);
    EXPECT_EQ(status->itensColetados, c.itens);
    // Back in its pool, parked below the track, once its sound is over.
    EXPECT_FALSE(it->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(it->transform()->position().y, -100.0f);
  }
}

// Each burst gets its own particle count, 5 to 10, so a kind that fires the wrong system shows up
// as a wrong number and not merely as "some particles". A latifa is the one kind here that fires
// two systems, 8 hearts and 9 bubbles.
TEST_F(Pickup, EachKindSetsOffItsBurstAndEmeraldsAndLatifasARisingPlusOne) {
  eng::GameObject* g = eng::GameObject::Create("EfeitosDeColeta");
  auto* fx = g->AddComponent<game::EfeitosDeColeta>();
  auto sistema = [&](const char* nome) {
    eng::GameObject* s = eng::GameObject::Create(nome);
    auto* ps = s->AddComponent<eng::ParticleSystem>();
    // With no automatic start and an emission rate of zero, the only particles that can be counted
    // are the ones the pick-up asks for.
    ps->playOnAwake = false;
    ps->emissionRate = 0.0f;
    ps->startLifetime = 0.5f;
    return ps;
  };
  fx->moeda = {sistema("moeda"), 5};
  fx->esmeralda = {sistema("esmeralda"), 6};
  fx->caixa = {sistema("caixa"), 7};
  fx->coracoes = {sistema("coracoes"), 8};
  fx->bolha = {sistema("bolha"), 9};
  fx->ima = {sistema("ima"), 10};
  eng::GameObject* canvas = eng::GameObject::Create("Canvas");
  fx->canvas = canvas->AddComponent<eng::Canvas>();
  eng::GameObject* t = eng::GameObject::Create("MaisUm");
  t->transform()->SetParent(canvas->transform());
  fx->maisUm = t->AddComponent<eng::CanvasText>();
  // The label starts hidden, so finding it active after a touch means that the touch switched it
  // on.
  t->SetActive(false);
  Frame();
  // Same order as the columns of particulas below; the two are compared index by index.
  game::EfeitosDeColeta::Explosao* const explosoes[] = {&fx->moeda,    &fx->esmeralda, &fx->caixa,
                                                        &fx->coracoes, &fx->bolha,     &fx->ima};
  struct Caso {
    TipoItem tipo;
    const char* tag;
    int particulas[6];  // coin, emerald, box, hearts, bubble, magnet
    bool maisUm;
  } const casos[] = {
      {TipoItem::MOEDA, "Moeda", {5, 0, 0, 0, 0, 0}, false},
      {TipoItem::ESMERALDA, "Esmeralda", {0, 6, 0, 0, 0, 0}, true},
      {TipoItem::TRANSPORTE, "CaixaSurpresa", {0, 0, 7, 0, 0, 0}, false},
      {TipoItem::LATIFA, "Latifa", {0, 0, 0, 8, 9, 0}, true},
      {TipoItem::IMA, "Ima", {0, 0, 0, 0, 0, 10}, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.tag);
    // Particles left from the previous kind would be added to this row's counts.
    for (auto* e : explosoes) e->sistema->Clear();
    ItemColetavel* it = Item(c.tipo, c.tag);
    eng::GameObject* objeto = it->gameObject();  // a magnet's pick-up removes its own component
    Frame();
    it->OnTriggerEnter(*capsula);
    // No frame passes between the touch and this count, so the particles must be emitted inside
    // OnTriggerEnter itself. A burst put off to the next update would read as 0 here.
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(explosoes[i]->sistema->particleCount(), c.particulas[i]) << i;
    // The burst starts where the pick-up was.
    if (c.particulas[0]) {
      EXPECT_FLOAT_EQ(fx->moeda.sistema->transform()->position().x, 5.0f);
    }
    EXPECT_EQ(t->activeSelf(), c.maisUm);
    if (c.maisUm) {
      // The height is sampled right after the touch, so the check measures the rise itself and
      // does not depend on where the label starts. It must climb more than 50 units in 0.3 s and
      // be hidden again by 0.9 s.
      const float y0 = fx->maisUm->anchoredPosition.y;
      Seconds(0.3);
      EXPECT_GT(fx->maisUm->anchoredPosition.y, y0 + 50.0f) << "it rises";
      Seconds(0.6);
      EXPECT_FALSE(t->activeSelf()) << "and goes once its life is over";
    }
    // One second outlasts the 0.5 s particle lifetime, and the object is then destroyed through
    // the pointer saved before the touch, because the item component may be gone by now.
    Seconds(1.0);
    eng::Destroy(objeto);
    Frame();
  }
}

// The marks are static and outlive a single test, which is why they are cleared at the start and
// again at the end. Times count from ControleDado(), and a mark stays empty until its first event
// after that.
TEST_F(Pickup, TheFirstPickupAndHitCountFromControlAndOnlyTheFirst) {
  game::MarcosDaPartida::Zerar();
  game::MarcosDaPartida::Coletou();  // before control: not a first pick-up "since control"
  EXPECT_FALSE(game::MarcosDaPartida::PrimeiraColeta());
  Seconds(1.0);
  game::MarcosDaPartida::ControleDado();
  Seconds(0.5);
  ItemColetavel* it = Item(TipoItem::MOEDA, "Moeda");
  Frame();
  it->OnTriggerEnter(*capsula);
  ASSERT_TRUE(game::MarcosDaPartida::PrimeiraColeta());
  const double primeira = *game::MarcosDaPartida::PrimeiraColeta();
  // Half a second passes after control is given, then one Frame() of 1/60 s before the touch: 0.5
  // + 0.016667 = 0.516667.
  EXPECT_NEAR(primeira, 0.5 + 1.0 / 60.0, 1e-6);
  Seconds(1.0);
  game::MarcosDaPartida::Coletou();
  // A second pick-up one second later must leave the first time exactly as it was, hence the exact
  // comparison.
  EXPECT_DOUBLE_EQ(*game::MarcosDaPartida::PrimeiraColeta(), primeira);
  EXPECT_FALSE(game::MarcosDaPartida::PrimeiraBatida());
  game::MarcosDaPartida::Bateu();
  // The hit comes 1 s after the first pick-up, so its mark reads about 1.516667. It is kept apart
  // from the pick-up mark, which the line before Bateu() confirms by finding it still empty.
  EXPECT_NEAR(*game::MarcosDaPartida::PrimeiraBatida(), primeira + 1.0, 1e-6);
  game::MarcosDaPartida::Zerar();
  EXPECT_FALSE(game::MarcosDaPartida::PrimeiraColeta());
  EXPECT_FALSE(game::MarcosDaPartida::PrimeiraBatida());
}

// A refused touch must not mark the item as coletado. If it did, the last touch, made once both
// flags are down, would credit nothing and the coin would be lost. The two flags are raised one
// after the other, so each has to block the pick-up alone.
TEST_F(Pickup, TouchedWhileDyingOrRevivingItStaysForLater) {
  ItemColetavel* it = Item(TipoItem::MOEDA, "Moeda");
  Frame();
  status->morrendo = true;
  it->OnTriggerEnter(*capsula);
  Frame();
  status->morrendo = false;
  status->revivendo = true;
  it->OnTriggerEnter(*capsula);
  Frame();
  EXPECT_EQ(status->moedasColetadas, 0);
  EXPECT_FALSE(it->coletado);
  EXPECT_TRUE(it->gameObject()->activeSelf());
  status->revivendo = false;
  it->OnTriggerEnter(*capsula);
  Frame();
  EXPECT_EQ(status->moedasColetadas, 1);
}

// The record starts at 2 so that a run of 3 beats it and the scoreboard line is flagged as a high
// score. The lifetime total is compared with its value before the run, because only the increase
// of 3 matters there.
TEST_F(Pickup, TheRunsLatifasReachTheProfileAndItsRecord) {
  game::PlayerInfo& pi = game::PlayerInfo::GetPlayerInfo();
  pi.maxLatifas = 2;
  const int totais = pi.latifasTotais;
  status->latifas = 3;
  status->ProcessarDados();
  EXPECT_EQ(pi.latifas, 3);
  EXPECT_EQ(pi.latifasTotais, totais + 3);
  EXPECT_EQ(pi.maxLatifas, 3);
  const game::Placar& linha = game::Placar::Linha(game::NomePlacar::LATIFAS);
  EXPECT_EQ(linha.GetValor(), 3);
  EXPECT_TRUE(linha.Highscore());
}

// The on-foot controller on a body over a floor, with an obstacle box to stand on.
class OnFoot : public Pickup {
 protected:
  // The floor box is 1 high and centred at y -0.5, so its top is at y 0 and the player stands with
  // his origin 1 above it. The controller is fetched only after SetPlayerController() has selected
  // the on-foot one. The speed is zeroed last because a falling body is refused a jump.
  void SetUp() override {
    Pickup::SetUp();
    chao = eng::GameObject::Create("Chao");
    chao->transform()->SetPosition({0, -0.5f, 0});
    chao->AddComponent<eng::BoxCollider>()->SetSize({200, 1, 20});
    status->SetPlayerController(game::PlayerStatus::kControladorAPe, false);
    pe = jogador->GetComponent<game::ZandorinhoController>();
    jogador->transform()->SetPosition({0, 1.0f, 0});
    corpo->SetVelocity({0, 0, 0});
    Frame();
  }
  eng::GameObject* chao = nullptr;
  game::ZandorinhoController* pe = nullptr;
};

TEST_F(OnFoot, JumpOnlyFromTheGroundAtRestAndControlBackAfterARevive) {
  ASSERT_NE(pe, nullptr);
  pe->Pular();
  EXPECT_TRUE(pe->pular) << "standing on the ground";
  // Pular() raises this flag when it accepts a jump. No frame runs in between to use it up, so the
  // test lowers it by hand; otherwise the next check would see the old value.
  pe->pular = false;
  corpo->SetVelocity({0, -0.2f, 0});  // falling, even with the ground right below
  pe->Pular();
  EXPECT_FALSE(pe->pular);
  corpo->SetVelocity({0, 0, 0});

  // On top of an obstacle there is no jump.
  eng::GameObject* caixa = eng::GameObject::Create("Carroca");
  caixa->SetTag("Obstaculo");
  // The box spans y 0 to 2, so a player at y 3 is 1 above its top, just as he was above the floor.
  // His speed is zero again too, so neither height nor falling explains the refusal.
  caixa->transform()->SetPosition({30, 1.0f, 0});
  caixa->AddComponent<eng::BoxCollider>()->SetSize({4, 2, 2});
  jogador->transform()->SetPosition({30, 3.0f, 0});
  pe->Pular();
  EXPECT_FALSE(pe->pular);

  // Dead: no jump; revived (enabled again, then made controllable): alive and jumping.
  jogador->transform()->SetPosition({0, 1.0f, 0});
  // Death here is Morrer() followed by disabling the component, and Pular() is still called on it
  // directly, so the refusal has to come from the method itself. Coming back takes both later
  // calls, enabling and then SetControlavel(true), after which morreu must be false.
  pe->Morrer();
  pe->SetEnabled(false);
  pe->Pular();
  EXPECT_FALSE(pe->pular);
  pe->SetEnabled(true);
  pe->SetControlavel(true);
  EXPECT_FALSE(pe->morreu);
  EXPECT_TRUE(pe->Controlavel());
  pe->Pular();
  EXPECT_TRUE(pe->pular);
}

}  // namespace
