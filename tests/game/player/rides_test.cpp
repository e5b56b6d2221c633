// The five ride controllers on a character built like the game's: lane speed, jump top and
// hover, the jump rules, floating, the kibbeh's tilt, the loss of a ride on a frontal hit,
// the swaps, and the banner that holds the run while it plays.
#include <cmath>
#include <string>
#include <vector>

#include "RunFixture.h"
#include "engine/animation/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Prefab.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/TrailRenderer.h"
#include "game/content/ModelosTransportes.h"
#include "game/localization/TextosTransportes.h"
#include "game/modeling/ModeloZandorinho.h"
#include "game/player/CameloController.h"
#include "game/player/KibeTunadoController.h"
#include "game/player/NuvemController.h"
#include "game/player/PlayerStatus.h"
#include "game/player/TapeteVoadorController.h"
#include "game/run/GameManager.h"
#include "game/run/LetreiroTransporte.h"
#include "game/run/Obstaculo.h"

namespace {

using eng::GameObject;
using eng::Vector3;
using game::PlayerController;
using game::PlayerStatus;

constexpr double kDt = 0.02;     // one physics step per frame
constexpr double kFino = 0.001;  // for timings: a frame far shorter than the tolerance
constexpr float kMassa = 5.0f;   // the character's mass in the game scene

class Rides : public runtest::RunFixture {
 protected:
  void SetUp() override {
    RunFixture::SetUp();
    if (!eng::Prefab::Find("Transportes/Camelo")) game::ModelosTransportes::Registrar();
    chao = GameObject::Create("Chao");
    chao->transform()->SetPosition({0, -1, 0});
    chao->AddComponent<eng::BoxCollider>()->SetSize({400, 2, 40});
    jogador = GameObject::Create("Jogador");
    jogador->SetActive(false);
    jogador->SetTag("Player");
    jogador->transform()->SetPosition({0, game::ModeloZandorinho::kAlturaDosPes + 0.01f, 0});
    game::ModeloZandorinho::Construir(jogador);
    corpo = jogador->AddComponent<eng::Rigidbody>();
    corpo->SetMass(kMassa);
    corpo->SetFreezeRotation(true);
    auto* cap = jogador->AddComponent<eng::CapsuleCollider>();
    cap->SetCenter({0.16f, -0.18f, 0});
    cap->SetRadius(0.26f);
    cap->SetHeight(1.75f);
    status = jogador->AddComponent<PlayerStatus>();
    jogador->SetActive(true);
    Frames(10, kDt);
  }
  PlayerController* Montar(const char* nome) {
    status->SetPlayerController(nome, false);
    Frames(40, kDt);  // settle (the floating rides rise onto their cushion)
    return status->GetPlayerController();
  }
  static void Tecla(eng::KeyCode k) {
    eng::Input::Reset();
    Key(k);
  }
  float Y() const { return jogador->transform()->position().y; }
  GameObject* Rider() const { return jogador->transform()->FindDeep("zandorinho")->gameObject(); }

  GameObject* chao = nullptr;
  GameObject* jogador = nullptr;
  eng::Rigidbody* corpo = nullptr;
  PlayerStatus* status = nullptr;
};

struct Ride {
  const char* nome;
  float evasao;              // lane-change factor: a change takes 1 / (2 x this) seconds
  float topo;                // world height of the jump's top
  float velPulo, flutuacao;  // jump progress per second, hover in units of progress
};

const Ride kRides[] = {
    {"CameloController", 1.15f, 6.0f, 3, 0.2f},      {"KibeTunadoController", 1.65f, 5.0f, 3, 0.25f},
    {"NuvemController", 1.5f, 5.0f, 4, 0.5f},        {"SkateVoadorController", 1.7f, 4.8f, 3, 0.0f},
    {"TapeteVoadorController", 1.3f, 5.0f, 3, 0.5f},
};

TEST_F(Rides, LaneSpeedJumpTopAndHover) {
  for (const Ride& r : kRides) {
    SCOPED_TRACE(r.nome);
    PlayerController::Resetar();
    jogador->transform()->SetPosition({0, game::ModeloZandorinho::kAlturaDosPes + 0.01f, 0});
    PlayerController* pc = Montar(r.nome);
    ASSERT_NE(pc, nullptr);
    EXPECT_EQ(status->nomeControlador, r.nome);
    ASSERT_TRUE(pc->Controlavel());

    // Timed at a fine step: a lane change a few per cent off its time does not pass.
    Tecla(eng::KeyCode::LeftArrow);
    double t = 0;
    Frame(kFino);
    eng::Input::Reset();
    while (PlayerController::mudarFaixa && t < 2.0) {
      Frame(kFino);
      t += kFino;
    }
    EXPECT_NEAR(t, 1.0 / (2.0 * r.evasao), kFino * 1.01);
    EXPECT_NEAR(jogador->transform()->position().z, 1.5f, 1e-3f);

    // The jump rises for 1 / velPulo seconds, holds its height while the hover lasts, and
    // then gravity takes over again.
    Tecla(eng::KeyCode::UpArrow);
    Frame(kDt);
    eng::Input::Reset();
    ASSERT_TRUE(pc->pular) << "jump refused at y " << Y();
    const float inicio = pc->yInicial;
    float topo = 0;
    for (t = kDt; t < 2.0 && !corpo->useGravity(); t += kDt) {
      Frame(kDt);
      topo = std::max(topo, Y());
    }
    // The last rising frame may stop one frame's progress short of the top.
    EXPECT_NEAR(topo, r.topo, (r.topo - inicio) * r.velPulo * kDt + 0.01f);
    EXPECT_LE(topo, r.topo + 0.01f);
    Frames(150, kDt);  // back down

    // The same jump timed at a fine step: the rise, then the hover.
    Tecla(eng::KeyCode::UpArrow);
    Frame(kFino);
    eng::Input::Reset();
    ASSERT_TRUE(pc->pular);
    double subida = -1;
    for (t = kFino; t < 2.0 && !corpo->useGravity(); t += kFino) {
      Frame(kFino);
      if (subida < 0 && (pc->interpolacaoPulo >= 1.0f || corpo->useGravity())) subida = t;
    }
    EXPECT_NEAR(subida, 1.0 / r.velPulo, 3 * kFino) << "the rise";
    EXPECT_NEAR(t - subida, r.flutuacao / r.velPulo, 3 * kFino) << "the hover";
    Frames(150, kDt);  // back down before the next ride
  }
}

// Each ride's own rule for when a jump may start, from the body's height above the ground.
TEST_F(Rides, JumpRuleDependsOnTheRide) {
  struct Caso {
    const char* nome;
    float acimaDoChao;  // body height (world y; the floor's top is 0)
    bool pula;
  };
  const Caso casos[] = {
      {"NuvemController", 2.15f, true},        {"NuvemController", 2.3f, false},
      {"TapeteVoadorController", 2.45f, true}, {"TapeteVoadorController", 2.6f, false},
      {"SkateVoadorController", 1.95f, true},  {"SkateVoadorController", 2.1f, false},
      {"CameloController", 3.05f, true},       {"CameloController", 3.2f, false},
      {"KibeTunadoController", 1.45f, true},   {"KibeTunadoController", 1.6f, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.nome) + " at " + std::to_string(c.acimaDoChao));
    PlayerController* pc = Montar(c.nome);
    ASSERT_NE(pc, nullptr);
    corpo->SetUseGravity(false);
    corpo->SetVelocity({});
    jogador->transform()->SetPosition({0, c.acimaDoChao, 0});
    pc->Pular();
    EXPECT_EQ(pc->pular, c.pula);
    pc->Morrer();
  }
}

TEST_F(Rides, FloatingRidesRideAboveTheTrackAndTheBoardStaysUnderItsCeiling) {
  struct Caso {
    const char* nome;
    float min, max;
  };
  // Each bobs between where it rests on the track and a little above where its lift stops.
  for (const Caso& c : {Caso{"NuvemController", 1.55f, 2.15f}, Caso{"SkateVoadorController", 1.0f, 1.65f},
                        Caso{"TapeteVoadorController", 1.1f, 1.65f}}) {
    SCOPED_TRACE(c.nome);
    Montar(c.nome);
    float lo = 1e9f, hi = -1e9f;
    for (int i = 0; i < 150; ++i) {
      Frame(kDt);
      lo = std::min(lo, Y());
      hi = std::max(hi, Y());
    }
    EXPECT_GT(lo, c.min);
    EXPECT_LT(hi, c.max);
  }
  Montar("SkateVoadorController");
  corpo->SetUseGravity(true);
  jogador->transform()->SetPosition({0, 4.7f, 0});
  corpo->SetVelocity({0, 3, 0});
  Frame(kDt);
  EXPECT_NEAR(corpo->velocity().y, 0.0f, 0.25f);  // one step of gravity at most
}

TEST_F(Rides, KibbehNosesUpOnAJumpLevelsOutAndSnapsLevelInALaneChange) {
  auto* k = dynamic_cast<game::KibeTunadoController*>(Montar("KibeTunadoController"));
  ASSERT_NE(k, nullptr);
  auto angulo = [&] {
    float a = jogador->transform()->eulerAngles().z;
    return a > 180 ? a - 360 : a;
  };
  Tecla(eng::KeyCode::UpArrow);
  Frame(kDt);
  eng::Input::Reset();
  ASSERT_TRUE(k->pular);
  ASSERT_TRUE(k->fogo1 && k->fogo1->emitting);
  float maior = 0;
  for (int i = 0; i < 20; ++i) {
    Frame(kDt);
    maior = std::max(maior, angulo());
  }
  EXPECT_GT(maior, 20.0f);
  Frames(10, kDt);
  EXPECT_LE(maior, 40.0f + 0.01f);
  EXPECT_FALSE(k->fogo1->emitting);  // the flames burn for half a second
  Frames(50, kDt);
  EXPECT_NEAR(angulo(), 0.0f, 0.5f);
  EXPECT_FALSE(k->empinar);

  Frames(40, kDt);
  Tecla(eng::KeyCode::UpArrow);
  Frames(5, kDt);
  Tecla(eng::KeyCode::RightArrow);
  Frame(kDt);
  eng::Input::Reset();
  ASSERT_TRUE(PlayerController::mudarFaixa);
  Frame(kDt);
  EXPECT_NEAR(angulo(), 0.0f, 0.5f);
}

// A frontal hit on any ride: the ride bursts, the character is on foot at once with his model
// back in place, nobody is dying; the next hit on foot is the one that costs a life.
TEST_F(Rides, ARideAbsorbsOneFrontalHit) {
  auto obstaculo = [](float x) {
    GameObject* o = GameObject::Create("Barril");
    o->SetTag("Obstaculo");
    o->transform()->SetPosition({x, 20, 8});
    o->AddComponent<eng::BoxCollider>();
    o->AddComponent<game::Obstaculo>();
    return o;
  };
  auto bater = [](PlayerStatus* s, GameObject* o) {
    eng::ContactPoint cp;
    cp.normal = {-1, 0, 0};
    cp.point = o->transform()->position();
    eng::Collision c;
    c.gameObject = o;
    c.collider = o->GetComponent<eng::Collider>();
    c.contacts = std::span<const eng::ContactPoint>(&cp, 1);
    s->OnCollisionEnter(c);
  };
  for (const Ride& r : kRides) {
    SCOPED_TRACE(r.nome);
    PlayerController* pc = Montar(r.nome);
    ASSERT_NE(pc, nullptr);
    eng::Ref<GameObject> modelo = pc->meshTransporte;
    ASSERT_TRUE(modelo);
    bater(status, obstaculo(30));
    Frame(kDt);
    EXPECT_EQ(status->nomeControlador, PlayerStatus::kControladorAPe);
    EXPECT_FALSE(status->Morrendo());
    EXPECT_TRUE(status->GetPlayerController()->Controlavel());
    Frame(kDt);
    EXPECT_FALSE(modelo) << "the ride model stays behind";
    GameObject* rider = Rider();
    ASSERT_NE(rider, nullptr);
    EXPECT_EQ(rider->transform()->parent(), jogador->transform());
    GameObject* explosao = GameObject::Find("Explosao");
    ASSERT_NE(explosao, nullptr) << "no burst where the ride was lost";
    EXPECT_TRUE(explosao->activeInHierarchy());
    EXPECT_EQ(explosao->transform()->parent(), nullptr);
    Frames(150, kDt);  // the burst clears itself
    EXPECT_EQ(GameObject::Find("Explosao"), nullptr);
  }
  bater(status, obstaculo(60));
  Frame(kDt);
  EXPECT_TRUE(status->Morrendo());
}

// A new ride box while on the camel: the rider leaves the saddle before the camel goes.
TEST_F(Rides, SwappingTheCamelKeepsTheRider) {
  Montar("CameloController");
  GameObject* rider = Rider();
  ASSERT_NE(rider->transform()->parent(), jogador->transform());  // on the saddle
  status->SetPlayerController("NuvemController", true);
  Frames(3, kDt);
  ASSERT_NE(jogador->transform()->Find("zandorinho"), nullptr);
  EXPECT_EQ(Rider(), rider);
  EXPECT_NEAR(rider->transform()->localPosition().y, -game::ModeloZandorinho::kAlturaDosPes, 1e-4f);
}

// Parts are taken from the ride's own model even when the scene holds objects of those names.
TEST_F(Rides, PartsAreFoundInTheRidesOwnModel) {
  GameObject::Create(game::CameloController::kJuntaSela);
  GameObject::Create("Brilho");
  GameObject* rider = Rider();
  PlayerController* camelo = Montar("CameloController");
  eng::Transform* sela = rider->transform()->parent();
  ASSERT_NE(sela, nullptr);
  EXPECT_EQ(sela->name(), game::CameloController::kJuntaSela);
  EXPECT_TRUE(sela->IsChildOf(camelo->meshTransporte->transform()));

  auto* nuvem = dynamic_cast<game::NuvemController*>(Montar("NuvemController"));
  ASSERT_TRUE(nuvem && nuvem->brilho);
  EXPECT_TRUE(nuvem->brilho->transform()->IsChildOf(nuvem->meshTransporte->transform()));
}

// A pause that cuts the carpet's jump gives the body its gravity back.
TEST_F(Rides, CarpetJumpCutByAPauseFallsAgain) {
  PlayerController* pc = Montar("TapeteVoadorController");
  Tecla(eng::KeyCode::UpArrow);
  Frames(3, kDt);
  eng::Input::Reset();
  ASSERT_TRUE(pc->pular);
  ASSERT_FALSE(corpo->useGravity());
  pc->SetControlavel(false);  // pause
  pc->SetControlavel(true);   // resume
  EXPECT_FALSE(pc->pular);
  EXPECT_TRUE(corpo->useGravity());
  const float y = Y();
  Frames(40, kDt);
  EXPECT_LT(Y(), y);
}

// A ride mounted during the run holds it while the banner plays, about 1.1 s of game time.
class Banner : public Rides {
 protected:
  void SetUp() override {
    Rides::SetUp();
    GameObject* g = GameObject::Create("GameManager");
    g->SetActive(false);
    gm = g->AddComponent<game::GameManager>();
    gm->jogador = jogador;
    gm->rBodyJogador = corpo;
    g->SetActive(true);
    GameObject::Create("LetreiroTransporte")->AddComponent<game::LetreiroTransporte>();
    Frames(2, kDt);
    status->SetPlayerController(PlayerStatus::kControladorAPe, false);
    Frame(kDt);
  }
  game::GameManager* gm = nullptr;
};

TEST_F(Banner, HoldsTheRunUntilItEnds) {
  game::LetreiroTransporte* l = game::LetreiroTransporte::GetInstance();
  ASSERT_NE(l, nullptr);
  ASSERT_FALSE(l->gameObject()->activeSelf());  // idle banners hide their object
  corpo->SetUseGravity(false);
  jogador->transform()->SetPosition({120, 1.1f, 0});
  gm->suspenderAceleracao = false;
  status->SetPlayerController("CameloController", true);
  EXPECT_TRUE(gm->suspenderAceleracao);
  EXPECT_FALSE(status->GetPlayerController()->Controlavel());
  ASSERT_TRUE(l->Mostrando());
  Frames(3, kDt);
  EXPECT_TRUE(l->gameObject()->activeSelf());
  EXPECT_EQ(l->nome, l->textos->GetNome("T01"));
  Frames(47, kDt);  // 1.0 s
  EXPECT_TRUE(l->Mostrando());
  EXPECT_FALSE(status->GetPlayerController()->Controlavel());
  Frames(15, kDt);  // 1.3 s
  EXPECT_FALSE(l->Mostrando());
  EXPECT_TRUE(status->GetPlayerController()->Controlavel());
  EXPECT_FALSE(gm->suspenderAceleracao);
  EXPECT_EQ(l->NomeDoTransporte("AlgumController"), "teste");
}

TEST_F(Banner, NoneAtTheStartOfARun) {
  jogador->transform()->SetPosition({10, 1.1f, 0});
  status->SetPlayerController("NuvemController", false);
  EXPECT_FALSE(game::LetreiroTransporte::GetInstance()->Mostrando());
  EXPECT_TRUE(status->GetPlayerController()->Controlavel());
}

}  // namespace

namespace {

// Every template stands on its own (the ride menu shows them without a rider) and carries
// the parts its controller looks for.
TEST_F(Rides, EveryCatalogTemplateCarriesWhatItsControllerUses) {
  enum Precisa : unsigned { SELA = 1, CHAMAS = 2, BRILHO = 4, VOANDO = 8, ANIMACAO = 16, SOM = 32 };
  struct Caso {
    const char* caminho;
    unsigned precisa;
  };
  const Caso casos[] = {
      {"Transportes/Camelo", SELA | ANIMACAO},      {"Transportes/CameloBlindado", SELA | ANIMACAO},
      {"Transportes/CameloZumbi", SELA | ANIMACAO}, {"Transportes/KibeTunado", CHAMAS | SOM},
      {"Transportes/Dragao", CHAMAS | SOM},         {"Transportes/Nuvem", BRILHO | SOM},
      {"Transportes/EsfihaVoadora", BRILHO | SOM},  {"Transportes/SkateVoador", ANIMACAO},
      {"Transportes/TapeteVoador", VOANDO | SOM},   {"Transportes/TapeteDoSultao", VOANDO | SOM},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.caminho);
    const eng::Prefab* p = eng::Prefab::Find(c.caminho);
    ASSERT_NE(p, nullptr);
    GameObject* m = eng::Instantiate(p, Vector3{0, 0, 5}, eng::Quaternion::identity());
    Frames(30, kDt);
    eng::Transform* t = m->transform();
    eng::Transform* explosao = t->FindDeep("Explosao");
    ASSERT_NE(explosao, nullptr);
    EXPECT_FALSE(explosao->gameObject()->activeSelf());
    EXPECT_NE(explosao->gameObject()->GetComponent<eng::AudioSource>()->clip(), nullptr);
    auto* anim = m->GetComponent<eng::Animation>();
    if (c.precisa & SELA) {
      EXPECT_NE(t->FindDeep(game::CameloController::kJuntaSela), nullptr);
      ASSERT_NE(anim, nullptr);
      EXPECT_NE(anim->GetClip("correndo"), nullptr);
      EXPECT_NE(anim->GetClip("pulo"), nullptr);
      EXPECT_FALSE(anim->IsPlaying("correndo"));  // on show it stands still
    }
    if (c.precisa & CHAMAS)
      for (const char* f : {"fogo1", "fogo2"}) {
        eng::Transform* fogo = t->FindDeep(f);
        ASSERT_NE(fogo, nullptr) << f;
        ASSERT_NE(fogo->gameObject()->GetComponent<eng::TrailRenderer>(), nullptr);
        EXPECT_FALSE(fogo->gameObject()->GetComponent<eng::TrailRenderer>()->emitting);
      }
    if (c.precisa & BRILHO) {
      eng::Transform* b = t->FindDeep("Brilho");
      ASSERT_NE(b, nullptr);
      EXPECT_NE(b->gameObject()->GetComponent<eng::AudioSource>(), nullptr);
    }
    if (c.precisa & VOANDO) {
      ASSERT_NE(anim, nullptr);
      EXPECT_TRUE(anim->IsPlaying("voando"));
    }
    if (c.precisa & ANIMACAO) {
      EXPECT_NE(anim, nullptr);
    }
    if (c.precisa & SOM) {
      auto* src = m->GetComponent<eng::AudioSource>();
      ASSERT_NE(src, nullptr);
      EXPECT_NE(src->clip(), nullptr);
      EXPECT_FALSE(src->isPlaying());  // silent on show; the controller starts it
    }
    eng::Destroy(m);
    Frame(kDt);
  }
}

// The character model has every clip a ride plays on its rider.
TEST_F(Rides, TheRiderHasEveryRideClip) {
  auto* anim = Rider()->GetComponent<eng::Animation>();
  ASSERT_NE(anim, nullptr);
  for (const char* c : {"no_camelo", "no_camelo_com_ima", "no_camelo_pulando", "no_kibe_tunado",
                        "no_kibe_tunado_com_ima", "na_nuvem", "na_nuvem_com_ima", "no_tapete", "no_tapete_com_ima"})
    EXPECT_NE(anim->GetClip(c), nullptr) << c;
}

// The kibbeh's nose climbs to 40 degrees at the top of the rise (measured at a fine step),
// and it jumps only while its vertical speed is below 0.1, falling included.
TEST_F(Rides, KibbehNosesUpToFortyDegreesAndJumpsOnlyWhenNotRising) {
  auto* k = dynamic_cast<game::KibeTunadoController*>(Montar("KibeTunadoController"));
  ASSERT_NE(k, nullptr);
  auto angulo = [&] {
    float a = jogador->transform()->eulerAngles().z;
    return a > 180 ? a - 360 : a;
  };
  Tecla(eng::KeyCode::UpArrow);
  Frame(kFino);
  eng::Input::Reset();
  ASSERT_TRUE(k->pular);
  float maior = 0;
  while (k->interpolacaoPulo < 1.0f && maior < 90.0f) {
    Frame(kFino);
    maior = std::max(maior, angulo());
  }
  EXPECT_NEAR(maior, 40.0f, 0.5f);
  k->Morrer();

  struct Caso {
    float vy;
    bool pula;
  } const casos[] = {{0.0f, true}, {0.09f, true}, {-3.0f, true}, {0.11f, false}, {2.0f, false}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.vy);
    PlayerController* pc = Montar("KibeTunadoController");
    ASSERT_NE(pc, nullptr);
    corpo->SetUseGravity(false);
    jogador->transform()->SetPosition({0, 1.2f, 0});  // within its ground ray
    corpo->SetVelocity({0, c.vy, 0});
    pc->Pular();
    EXPECT_EQ(pc->pular, c.pula);
    pc->Morrer();
  }
}

}  // namespace
