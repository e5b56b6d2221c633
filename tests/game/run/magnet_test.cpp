// The coin magnet: coins drawn in at twice or half the run speed, each once, a time bar that
// empties over 12 s, one pickup line per magnet, and an end (timeout or death) that leaves
// nothing behind.
#include <vector>

#include "RunFixture.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/player/FalasZandorinho.h"
#include "game/player/PlayerStatus.h"
#include "game/run/Ima.h"
#include "game/run/RunHooks.h"

namespace {

using game::Ima;

class Magnet : public runtest::RunFixture {
 protected:
  void SetUp() override {
    RunFixture::SetUp();
    jogador = eng::GameObject::Create("Zandorinho");
    jogador->SetTag("Player");
    corpo = jogador->AddComponent<eng::Rigidbody>();
    corpo->SetUseGravity(false);
    corpo->SetIsKinematic(true);  // held still unless a test moves him
    status = jogador->AddComponent<game::PlayerStatus>();
    mao = eng::GameObject::Create("Mao");
    mao->SetTag("MaoDoZandorinho");
    mao->transform()->SetParent(jogador->transform(), false);

    ima = eng::GameObject::Create("Ima(Clone)");
    ima->transform()->SetPosition({20, 1.5f, 0});
    esfera = ima->AddComponent<eng::SphereCollider>();
    esfera->SetIsTrigger(true);
    esfera->SetRadius(0.7f);
    eng::GameObject* modelo = eng::GameObject::Create("ima");
    modelo->transform()->SetParent(ima->transform(), false);
    particulas = eng::GameObject::Create("particulas");
    particulas->transform()->SetParent(ima->transform(), false);
    particulas->SetActive(false);
    comp = ima->AddComponent<Ima>();
    comp->particulas = particulas;
    comp->SetEnabled(false);
    Frame();
  }
  eng::GameObject* Moeda(eng::Vector3 p) {
    eng::GameObject* m = eng::GameObject::Create("Moeda");
    m->SetTag("Moeda");
    m->transform()->SetPosition(p);
    auto* c = m->AddComponent<eng::SphereCollider>();
    c->SetIsTrigger(true);
    return m;
  }
  void Tocar(eng::GameObject* moeda) { comp->OnTriggerEnter(*moeda->GetComponent<eng::SphereCollider>()); }

  eng::GameObject *jogador = nullptr, *mao = nullptr, *ima = nullptr, *particulas = nullptr;
  eng::Rigidbody* corpo = nullptr;
  game::PlayerStatus* status = nullptr;
  eng::SphereCollider* esfera = nullptr;
  Ima* comp = nullptr;
};

TEST_F(Magnet, CollectedItGoesToTheHandAndPullsCoinsBehindFasterThanAhead) {
  ASSERT_TRUE(ima->SendMessage(game::RunHooks::kIniciarIma));
  EXPECT_TRUE(comp->enabled());
  EXPECT_TRUE(status->TemIma());
  EXPECT_EQ(ima->transform()->parent(), jogador->transform());
  EXPECT_FLOAT_EQ(esfera->radius(), 8.0f);
  ASSERT_TRUE(comp->meshIma);
  EXPECT_EQ(comp->meshIma->transform()->parent(), mao->transform());
  EXPECT_TRUE(particulas->activeSelf());
  EXPECT_TRUE(game::RunHooks::Broadcast(game::RunHooks::kAtrairMoedasAtivo));

  EXPECT_FLOAT_EQ(Ima::PassoDaMoeda(-3, 0, 10, 0.1f), 2.0f);  // behind: twice the run speed
  EXPECT_FLOAT_EQ(Ima::PassoDaMoeda(3, 0, 10, 0.1f), 0.5f);   // ahead: half of it
  EXPECT_FLOAT_EQ(Ima::PassoDaMoeda(3, 0, 0, 0.1f), 0.0f);    // he stands: coins stay put

  // Standing still, a coin touched twice is drawn in once and does not move.
  eng::GameObject* parada = Moeda({4, 0, 0});
  Tocar(parada);
  Tocar(parada);
  int vezes = 0;
  for (const auto& r : comp->objetosAtraidos)
    if (r.get() == parada) ++vezes;
  EXPECT_EQ(vezes, 1);
  Frames(10);
  EXPECT_FLOAT_EQ(parada->transform()->position().x, 4.0f);

  // Running at 10: one coin behind and one ahead close in by 2 x 10 and 0.5 x 10 per second.
  corpo->SetIsKinematic(false);
  corpo->SetVelocity({10, 0, 0});
  eng::GameObject* atras = Moeda({-6, 0, 0});
  Tocar(atras);
  eng::GameObject* frente = Moeda({6, 0, 0});
  Tocar(frente);
  const float x0 = jogador->transform()->position().x;
  Frames(6);
  const float x1 = jogador->transform()->position().x;
  EXPECT_GT(atras->transform()->position().x, -6.0f + 0.9f * 2.0f * (x1 - x0));
  EXPECT_LT(frente->transform()->position().x, 6.0f - 0.4f * (x1 - x0));
  EXPECT_GT(frente->transform()->position().x, 6.0f - 0.6f * (x1 - x0));
  // Collected (the pool takes it back): its slot is free again.
  atras->SetActive(false);
  Frame();
  EXPECT_FALSE(comp->Atraindo(atras));
}

TEST_F(Magnet, TwelveSecondsThenItGoesAndLeavesNothingBehind) {
  ASSERT_TRUE(ima->SendMessage(game::RunHooks::kIniciarIma));
  EXPECT_FLOAT_EQ(Ima::LarguraBarra(comp->tempo, comp->tempoTotal), 180.0f);
  Seconds(6.0);
  EXPECT_NEAR(Ima::LarguraBarra(comp->tempo, comp->tempoTotal), 90.0f, 1.5f);
  EXPECT_NEAR(Ima::TempoRestante(), 6.0f, 0.05f);
  Seconds(6.1);
  EXPECT_FALSE(comp->atrair);
  EXPECT_FALSE(status->TemIma());
  EXPECT_FALSE(comp->meshIma);  // the model left the hand
  EXPECT_EQ(mao->transform()->childCount(), 0);
  EXPECT_FALSE(particulas->activeSelf());
  EXPECT_FALSE(game::RunHooks::Broadcast(game::RunHooks::kAtrairMoedasAtivo));
  eng::Ref<eng::GameObject> resto = ima;
  Seconds(2.1);
  EXPECT_FALSE(resto);
  EXPECT_EQ(jogador->transform()->childCount(), 1);  // only the hand
}

TEST_F(Magnet, DyingRemovesItAtOnce) {
  ASSERT_TRUE(ima->SendMessage(game::RunHooks::kIniciarIma));
  Seconds(1.0);
  ASSERT_TRUE(game::RunHooks::Broadcast(game::RunHooks::kPararDeAtrairEDestruir));
  EXPECT_FALSE(status->TemIma());
  EXPECT_FALSE(comp->atrair);
  EXPECT_FLOAT_EQ(Ima::TempoRestante(), 0.0f);
}

TEST_F(Magnet, OnePickupLinePerMagnetWithinThreeSeconds) {
  jogador->AddComponent<game::FalasZandorinho>();
  game::FalasZandorinho::EsquecerPedidos();
  ASSERT_TRUE(ima->SendMessage(game::RunHooks::kIniciarIma));
  auto linhas = [] {
    int n = 0;
    game::FalasZandorinho::ForEachPedido([&](const game::FalasZandorinho::Pedido& p) {
      if (p.tipo && std::string_view(p.tipo) == "PEGANDO_MOEDAS") ++n;
    });
    return n;
  };
  Tocar(Moeda({3, 0, 0}));
  Seconds(1.0);
  Tocar(Moeda({5, 0, 0}));
  Tocar(Moeda({6, 0, 0}));
  Seconds(3.1);
  EXPECT_EQ(linhas(), 1);
  Seconds(5.0);
  EXPECT_EQ(linhas(), 1);
}

}  // namespace
