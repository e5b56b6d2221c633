// The run controller's speed timer and height clamp, the score, the revive cost, the HUD's
// countdown, and what a collision with an obstacle means.
#include <array>

#include "RunFixture.h"
#include "engine/gui/GuiTesting.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/player/PlayerHUD.h"
#include "game/player/PlayerStatus.h"
#include "game/run/GameManager.h"
#include "game/run/Ima.h"
#include "game/run/Obstaculo.h"
#include "game/run/RunHooks.h"
#include "game/shared/GUIRects.h"

namespace {

using game::GameManager;
using game::PlayerHUD;
using game::PlayerStatus;
using runtest::RunFixture;

// Base fixture for the tests below: a tagged player with a body and a PlayerStatus, and a
// GameManager pointing at both. Tests write public fields to set up a state, then either call a
// method directly or step frames and read the result. Hud and Collisions build on the same scene.
class Status : public RunFixture {
 protected:
  void SetUp() override {
    RunFixture::SetUp();
    jogador = eng::GameObject::Create("Jogador");
    jogador->SetTag("Player");
    corpo = jogador->AddComponent<eng::Rigidbody>();
    // With gravity off, the body moves only as a test tells it to, so a velocity set to zero stays
    // zero and the HUD's wait for rest can be timed.
    corpo->SetUseGravity(false);
    status = jogador->AddComponent<PlayerStatus>();
    eng::GameObject* g = eng::GameObject::Create("GameManager");
    g->SetActive(false);  // fields first, as the scene builder does
    gm = g->AddComponent<GameManager>();
    gm->jogador = jogador;
    gm->rBodyJogador = corpo;
    g->SetActive(true);
    Frame();
  }
  eng::GameObject* jogador = nullptr;
  eng::Rigidbody* corpo = nullptr;
  PlayerStatus* status = nullptr;
  GameManager* gm = nullptr;
};

// Only unsuspended seconds add up. 34.8 s is short of the first step, the 20 s pause adds nothing,
// and 0.4 s more makes 35.2, so the speed goes from 10 to 10.5. Another 35 s makes 70.2 and a
// second step to 11. Had the pause counted, the speed would already have risen during it.
TEST_F(Status, SpeedRisesEvery35SecondsOfUnsuspendedRunning) {
  gm->suspenderAceleracao = false;
  gm->StartCoroutine(gm->AumentarVelocidade());
  const double dt = 0.05;
  Seconds(34.8, dt);
  EXPECT_FLOAT_EQ(gm->velocidadeJogador, 10.0f);
  gm->SuspenderAceleracao();  // dying or a new-ride pause: the timer stands still
  Seconds(20.0, dt);
  EXPECT_FLOAT_EQ(gm->velocidadeJogador, 10.0f);
  gm->RetomarAceleracao();
  Seconds(0.4, dt);
  EXPECT_FLOAT_EQ(gm->velocidadeJogador, 10.5f);
  Seconds(35.0, dt);
  EXPECT_FLOAT_EQ(gm->velocidadeJogador, 11.0f);
}

// A height out of range is replaced by a value well inside it, not by the limit it crossed: below
// 0 goes to 1.5, and 11.6 goes to 9. Exactly 0 is still in range. Update is called directly, so no
// physics step moves the body between setting the height and reading it.
TEST_F(Status, HeightIsClampedWhileAlive) {
  struct Caso {
    float y, expected;
  } const cases[] = {{-0.1f, 1.5f}, {0.0f, 0.0f}, {11.4f, 11.4f}, {11.6f, 9.0f}};
  for (const Caso& c : cases) {
    SCOPED_TRACE(c.y);
    jogador->transform()->SetPosition({5, c.y, 0});
    gm->Update();
    EXPECT_FLOAT_EQ(jogador->transform()->position().y, c.expected);
  }
  // Once the player is dead the clamp must leave the height alone, so -3 survives the same call
  // that lifted -0.1.
  status->morreu = true;
  jogador->transform()->SetPosition({5, -3, 0});
  gm->Update();
  EXPECT_FLOAT_EQ(jogador->transform()->position().y, -3.0f);
}

TEST_F(Status, ScoreAndDistanceRounding) {
  // Coins give 20 each and distance gives 10 per unit: 40 * 20 + 1235 = 2035. The distance part is
  // truncated, as the next case shows, where 0.99 gives 9.9 and counts as 9.
  EXPECT_EQ(PlayerStatus::Pontos(0, 40, 0, 123.5f), 2035);
  EXPECT_EQ(PlayerStatus::Pontos(2, 1, 1, 0.99f), 10 + 20 + 65 + 9);
  status->posInicial = {0, 0, 0};
  status->moedasColetadas = 40;
  jogador->transform()->SetPosition({123.5f, 0, 0});
  // The instance method must agree with the static formula when fed from the fields and the
  // distance from posInicial. The displayed distance is rounded, unlike the score's truncated
  // part.
  EXPECT_EQ(status->CalcularPontos(), 2035);
  EXPECT_EQ(status->GetDistanciaPercorridaEmInt(), 124);
  jogador->transform()->SetPosition({122.5f, 0, 0});
  EXPECT_EQ(status->GetDistanciaPercorridaEmInt(), 122);  // halves go to the even neighbour
}

// Each revive in a run costs twice the one before. Paying 1, 2 and 4 takes the balance from 10 to
// 9, 7 and 3, so 7 are spent in all and a fourth would cost 8.
TEST_F(Status, ReviveCostDoublesWithinARun) {
  status->esmeraldas = 10;
  status->esmeraldasColetadas = 0;
  const std::array<int, 3> custos{1, 2, 4};
  int restantes = 10;
  for (int custo : custos) {
    SCOPED_TRACE(custo);
    EXPECT_EQ(status->GetCustoParaSalvar(), custo);
    status->morrendo = true;
    // The coroutine runs up to its first wait inside StartCoroutine. The checks that follow have
    // no frame in between, so the state change and the payment must both happen in that first
    // stretch.
    status->StartCoroutine(status->SalvarJogador(true));
    EXPECT_FALSE(status->Morrendo());
    EXPECT_TRUE(status->Revivendo());
    restantes -= custo;
    EXPECT_EQ(status->GetEsmeraldas(), restantes);
    // Long enough for the revive to finish, so the next round starts from a normal running state.
    Seconds(3.2);
    EXPECT_FALSE(status->Revivendo());
  }
  EXPECT_EQ(status->GetEsmeraldasDescontadas(), 7);
  EXPECT_EQ(status->GetCustoParaSalvar(), 8);
  EXPECT_EQ(status->revividas, 3);
}

class Hud : public Status {
 protected:
  void SetUp() override {
    Status::SetUp();
    hud = jogador->AddComponent<PlayerHUD>();
    Frame();
  }
  PlayerHUD* hud = nullptr;
};

// While the body moves, dying time does not count and no prompt shows. At rest the count reaches 2
// s, and 2.1 s more takes it past the four-second limit, which ends the dying state without a
// revive.
TEST_F(Hud, CountdownStartsOnlyOnceTheBodyHasStopped) {
  // One emerald is exactly the price of a first revive, so the prompt has something to offer.
  status->esmeraldas = 1;
  status->morrendo = true;
  corpo->SetVelocity({6, 0, 0});
  Seconds(1.0);
  EXPECT_FLOAT_EQ(hud->contandoTempo, 0.0f);
  EXPECT_FALSE(hud->MostrandoPrompt());
  corpo->SetVelocity({0, 0, 0});
  Seconds(2.0);
  EXPECT_NEAR(hud->contandoTempo, 2.0f, 0.05f);
  EXPECT_TRUE(hud->MostrandoPrompt());
  EXPECT_NEAR(PlayerHUD::LarguraBarra(2.0f, 4.0f), 187.0f, 1e-4f);
  EXPECT_TRUE(status->Morrendo());
  Seconds(2.1);
  EXPECT_FALSE(status->Morrendo());  // time is up: the revive was declined
}

// The first revive costs 1, so with none in hand there is nothing to wait for and a single frame
// at rest ends the dying state.
TEST_F(Hud, NoEmeraldsDeclinesInTheFirstRestingFrame) {
  status->esmeraldas = 0;
  status->morrendo = true;
  corpo->SetVelocity({0, 0, 0});
  Frame();
  EXPECT_FALSE(status->Morrendo());
}

TEST_F(Hud, RevivePressedGivesTheNextDyingStateFullTime) {
  status->esmeraldas = 5;
  status->morrendo = true;
  Seconds(3.0);
  // Three of the four seconds are used up here. If pressing the button did not zero the count, the
  // second dying state would run out after one second instead of lasting the 3.9 s checked at the
  // end.
  hud->SalvarJogador();
  EXPECT_FLOAT_EQ(hud->contandoTempo, 0.0f);
  Seconds(3.5);
  corpo->SetUseGravity(false);  // at rest again, so the countdown runs
  corpo->SetVelocity({0, 0, 0});
  status->morrendo = true;
  Seconds(3.9);
  EXPECT_TRUE(status->Morrendo());
}

TEST_F(Hud, ThePromptSitsOnItsLayoutRectangleOnTallAndWideScreens) {
  struct Tela {
    int w, h;
  } const telas[] = {{720, 1280}, {1280, 720}, {1080, 2340}};
  status->esmeraldas = 3;
  for (const Tela& t : telas) {
    SCOPED_TRACE(t.w);
    eng::Screen::width = t.w;
    eng::Screen::height = t.h;
    game::GUIRects* r = game::GUIRects::NewInstance();
    hud->guiRects = r;
    status->morrendo = true;
    corpo->SetVelocity({0, 0, 0});
    hud->contandoTempo = 0.0f;
    Frame();
    const eng::GuiDrawCommand* bt = eng::GuiTest::Find("btSalvar");
    ASSERT_NE(bt, nullptr);
    // The button at (89, 190, 257, 94) inside grSalvarJogador (145, 400), in reference units.
    const eng::Vector2 a = r->ParaReferencia({bt->rect.x, bt->rect.y});
    // Both corners are converted back, so position and size are compared in reference units
    // whatever the screen's shape. The expected corners are (234, 590) and (491, 684).
    const eng::Vector2 b = r->ParaReferencia({bt->rect.x + bt->rect.width, bt->rect.y + bt->rect.height});
    EXPECT_NEAR(a.x, 145 + 89, 0.05f);
    EXPECT_NEAR(a.y, 400 + 190, 0.05f);
    EXPECT_NEAR(b.x - a.x, 257, 0.05f);
    EXPECT_NEAR(b.y - a.y, 94, 0.05f);
  }
  game::GUIRects::Reset();
}

// A static box tagged "Obstaculo" at `pos`, and a contact with it as the character feels it.
class Collisions : public Status {
 protected:
  eng::GameObject* Obstacle(eng::Vector3 pos) {
    eng::GameObject* o = eng::GameObject::Create("Carroca");
    o->SetTag("Obstaculo");
    o->transform()->SetPosition(pos);
    o->AddComponent<eng::BoxCollider>();
    o->AddComponent<game::Obstaculo>();
    return o;
  }
  // Calls the handler directly, without a physics step. The collision holds only a span over
  // contact_, which is why the contact is a member and not a temporary. The normal points from the
  // obstacle towards the player: up for a landing, -x for an obstacle ahead.
  void Hit(eng::GameObject* o, eng::Vector3 normal, eng::Vector3 point) {
    contact_ = {};
    contact_.normal = normal;
    contact_.point = point;
    eng::Collision c;
    c.gameObject = o;
    c.collider = o->GetComponent<eng::Collider>();
    c.contacts = std::span<const eng::ContactPoint>(&contact_, 1);
    status->OnCollisionEnter(c);
  }
  eng::ContactPoint contact_;
};

TEST_F(Collisions, OnTopSideAndFrontal) {
  status->SetPlayerController(PlayerStatus::kControladorAPe, false);
  Frame();
  status->esmeraldas = 3;
  // Landing on top: nothing happens.
  eng::GameObject* baixo = Obstacle({10, -0.5f, 0});
  Hit(baixo, {0, 1, 0}, {10, 0, 0});
  Frame();
  EXPECT_FALSE(status->Morrendo());
  EXPECT_FALSE(game::PlayerController::rebateu);

  // From the side with an obstacle within 5 units on that side: a bounce.
  eng::GameObject* lado = Obstacle({0, 0, 1.5f});
  jogador->transform()->SetPosition({0, 0, 0.2f});
  // The normal points to -z, so the obstacle is looked for towards +z, where it stands 1.3 units
  // from the player.
  Hit(lado, {0, 0, -1}, {0, 0, 1.0f});
  EXPECT_TRUE(game::PlayerController::rebateu);
  EXPECT_FALSE(status->Morrendo());
  // The bounce flag is static and would otherwise carry over into the next case.
  game::PlayerController::Resetar();

  // From the side with nothing there: treated as frontal, on foot that is dying.
  eng::GameObject* vazio = Obstacle({30, 0, 0});
  jogador->transform()->SetPosition({20, 0, 0});
  // The same kind of side contact, but the obstacle is 10 units ahead in x and nothing stands on
  // the -z side the normal implies.
  Hit(vazio, {0, 0, 1}, {20, 0, -0.3f});
  Frame();
  EXPECT_TRUE(status->Morrendo());
  // As a trigger the obstacle no longer blocks the body, and it is remembered as the last one hit.
  EXPECT_TRUE(vazio->GetComponent<eng::Collider>()->isTrigger());
  EXPECT_EQ(game::Obstaculo::GetUltimoObstaculoColidido(), vazio);
}

TEST_F(Collisions, AnObstacleCostsAtMostOneLife) {
  status->SetPlayerController(PlayerStatus::kControladorAPe, false);
  Frame();
  status->esmeraldas = 3;
  jogador->transform()->SetPosition({10, 0, 0});
  // Two frontal contacts with one obstacle in one step (two colliders of the body): the
  // second must not start a second death that the revive below would not answer.
  eng::GameObject* o = Obstacle({11, 0, 0});
  Hit(o, {-1, 0, 0}, {10.5f, 0, 0});
  Hit(o, {-1, 0, 0}, {10.5f, 0, 0});
  Frame();
  ASSERT_TRUE(status->Morrendo());
  Seconds(1.5);
  status->StartCoroutine(status->SalvarJogador(true));
  Seconds(3.5);
  EXPECT_FALSE(status->Revivendo());
  EXPECT_FALSE(status->Morrendo());
  EXPECT_FALSE(status->EstaMorto()) << "one obstacle cost two lives";
  // Three emeralds less one first revive; a second charge would leave fewer.
  EXPECT_EQ(status->GetEsmeraldas(), 2);
  // Ignoring obstacles (a ride's mount, a revive's flight) makes no hit count at all.
  status->ignorarObstaculos = true;
  Hit(Obstacle({14, 0, 0}), {-1, 0, 0}, {13.5f, 0, 0});
  Frame();
  EXPECT_FALSE(status->Morrendo());
}

// Running into an obstacle on foot with the magnet on: the death itself stops the magnet.
TEST_F(Collisions, DyingOnFootStopsTheMagnet) {
  status->SetPlayerController(PlayerStatus::kControladorAPe, false);
  eng::GameObject* mao = eng::GameObject::Create("Mao");
  mao->SetTag("MaoDoZandorinho");
  mao->transform()->SetParent(jogador->transform(), false);
  eng::GameObject* ima = eng::GameObject::Create("Ima(Clone)");
  auto* esfera = ima->AddComponent<eng::SphereCollider>();
  esfera->SetIsTrigger(true);
  eng::GameObject* particulas = eng::GameObject::Create("particulas");
  particulas->transform()->SetParent(ima->transform(), false);
  auto* comp = ima->AddComponent<game::Ima>();
  comp->particulas = particulas;
  comp->SetEnabled(false);
  Frame();
  ASSERT_TRUE(ima->SendMessage(game::RunHooks::kIniciarIma));
  Seconds(1.0);
  // These are assertions because finding the magnet off after the death proves nothing unless it
  // was on before it.
  ASSERT_TRUE(status->TemIma());
  ASSERT_TRUE(comp->atrair);
  jogador->transform()->SetPosition({10, 0, 0});
  Hit(Obstacle({11, 0, 0}), {-1, 0, 0}, {10.5f, 0, 0});
  Frame();
  ASSERT_TRUE(status->Morrendo());
  EXPECT_FALSE(status->TemIma()) << "the magnet outlived the death";
  EXPECT_FALSE(comp->atrair);
  // The status, the component's pull and the static remaining time must all agree that the magnet
  // is over.
  EXPECT_FLOAT_EQ(game::Ima::TempoRestante(), 0.0f);
}

}  // namespace
