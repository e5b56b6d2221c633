// Touching pickups: each credits once, none is taken while the character is dying, a latifa
// is saved into the run's count and items, and the on-foot controller's jump and revive rules.
#include "RunFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/player/PlayerStatus.h"
#include "game/player/ZandorinhoController.h"
#include "game/progression/PlayerInfo.h"
#include "game/run/ItemColetavel.h"

namespace {

using game::ItemColetavel;
using game::TipoItem;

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
    int moedas, esmeraldas, latifas, itens;
  } const casos[] = {
      {TipoItem::MOEDA, "Moeda", 1, 0, 0, 0},
      {TipoItem::ESMERALDA, "Esmeralda", 0, 1, 0, 1},
      {TipoItem::LATIFA, "Latifa", 0, 0, 1, 1},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.tag);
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
  pe->pular = false;
  corpo->SetVelocity({0, -0.2f, 0});  // falling, even with the ground right below
  pe->Pular();
  EXPECT_FALSE(pe->pular);
  corpo->SetVelocity({0, 0, 0});

  // On top of an obstacle there is no jump.
  eng::GameObject* caixa = eng::GameObject::Create("Carroca");
  caixa->SetTag("Obstaculo");
  caixa->transform()->SetPosition({30, 1.0f, 0});
  caixa->AddComponent<eng::BoxCollider>()->SetSize({4, 2, 2});
  jogador->transform()->SetPosition({30, 3.0f, 0});
  pe->Pular();
  EXPECT_FALSE(pe->pular);

  // Dead: no jump; revived (enabled again, then made controllable): alive and jumping.
  jogador->transform()->SetPosition({0, 1.0f, 0});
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
