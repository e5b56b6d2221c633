// Scene effects: the shadow widens with height, the frame-rate text rounds up and never
// divides by a zero frame, empty sound lists play nothing, and the run's footsteps fire twice
// per loop of the running clip however often the game scene has been built.
#include <algorithm>
#include <filesystem>

#include "RunFixture.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Prefab.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/CanvasImage.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/services/PlayerPrefs.h"
#include "game/HeadlessSession.h"
#include "game/content/EfeitosDaPartida.h"
#include "game/modeling/ModeloZandorinho.h"
#include "game/run/MostrarFPS.h"
#include "game/run/Pegadas.h"
#include "game/run/SombraDoJogador.h"
#include "game/run/SonsPontuais.h"
#include "game/run/Tutorial.h"

namespace {

using runtest::RunFixture;

// The shadow is measured from its own height of 0.02, so a player at y 2.02 stands at h = 2: 1 +
// 0.22 * 2 = 1.44, the width goes from 0.4 to about 0.278 and the opacity from 0.5 to about 0.241.
// A player below the ground, at y -1, gets the full size and opacity, as h does not go below zero.
TEST_F(RunFixture, ShadowFollowsShrinksAndFadesWithTheHeight) {
  eng::GameObject* jogador = eng::GameObject::Create("Zandorinho");
  eng::GameObject* s = eng::GameObject::Create("Sombra");
  s->transform()->SetPosition({0, 0.02f, 0});
  s->transform()->SetLocalScale({0.4f, 0.5f, 1.0f});
  auto* sombra = s->AddComponent<game::SombraDoJogador>();
  sombra->jogador = jogador->transform();
  sombra->material = eng::Material::Create(eng::ShaderKind::Transparent);
  sombra->opacidade = 0.5f;
  // 1 / (1 + 0.22 h): smaller the higher he is; the opacity falls with the square of that.
  struct Caso {
    // Where the player is put; the shadow must take its x and z but keep its own y.
    eng::Vector3 p;
    // Expected local scale in x and y, and the alpha expected in the material's colour.
    float sx, sy, alfa;
  } const casos[] = {{{3, 0.02f, 1.5f}, 0.4f, 0.5f, 0.5f},
                     {{9, 2.02f, -1.5f}, 0.4f / 1.44f, 0.5f / 1.44f, 0.5f / (1.44f * 1.44f)},
                     {{12, 6.02f, 0}, 0.4f / 2.32f, 0.5f / 2.32f, 0.5f / (2.32f * 2.32f)},
                     {{13, -1.0f, 0}, 0.4f, 0.5f, 0.5f}};
  // One shadow goes through all the cases, so each result must come from the starting scale and
  // opacity. Were the factor applied to the previous frame's scale, the last case could not return
  // to 0.4 and 0.5 after the shrunken ones.
  for (const Caso& c : casos) {
    jogador->transform()->SetPosition(c.p);
    Frame();
    const eng::Vector3 pos = s->transform()->position(), e = s->transform()->localScale();
    EXPECT_FLOAT_EQ(pos.x, c.p.x);
    EXPECT_FLOAT_EQ(pos.z, c.p.z);
    EXPECT_FLOAT_EQ(pos.y, 0.02f);
    EXPECT_NEAR(e.x, c.sx, 1e-5f);
    EXPECT_NEAR(e.y, c.sy, 1e-5f);
    EXPECT_FLOAT_EQ(e.z, 1.0f);
    EXPECT_NEAR(sombra->material->color.a, c.alfa, 1e-5f);
  }
}

TEST(FrameRate, RoundsUpSmoothsAndSurvivesAZeroFrame) {
  EXPECT_EQ(game::MostrarFPS::Quadros(1.0f / 59.5f), 60);
  EXPECT_EQ(game::MostrarFPS::Quadros(1.0f / 60.0f), 60);
  EXPECT_EQ(game::MostrarFPS::Quadros(1.0f / 30.0f), 30);
  EXPECT_EQ(game::MostrarFPS::Quadros(0.0f), 0);
  EXPECT_EQ(game::MostrarFPS::Quadros(-1.0f), 0);
  float d = 0.0f;
  // Smoothing a zero frame into a zero average must leave a value that Quadros still turns into 0.
  d = game::MostrarFPS::Suavizar(d, 0.0f);
  EXPECT_EQ(game::MostrarFPS::Quadros(d), 0);
  // Each call moves the average a tenth of the way to the new frame, as 0.1 towards 0.2 gives 0.11
  // below. After 200 calls almost nothing of the starting zero is left.
  for (int i = 0; i < 200; ++i) d = game::MostrarFPS::Suavizar(d, 1.0f / 30.0f);
  EXPECT_EQ(game::MostrarFPS::Quadros(d), 30);
  EXPECT_NEAR(game::MostrarFPS::Suavizar(0.1f, 0.2f), 0.11f, 1e-6f);
}

TEST_F(RunFixture, OneShotSoundsWithNoClipsPlayNothing) {
  eng::GameObject* g = eng::GameObject::Create("Estilhacos");
  // Inactive while it is put together, so that the request to play on creation is already set when
  // the object is activated.
  g->SetActive(false);
  auto* src = g->AddComponent<eng::AudioSource>();
  auto* sons = g->AddComponent<game::SonsPontuais>();
  sons->tocarQuandoCriar = game::TocarSomAoCriar::NORMAL;
  g->SetActive(true);
  Frame();
  EXPECT_EQ(sons->SorteiaSom(), nullptr);
  EXPECT_FALSE(src->isPlaying());
}

TEST(Footsteps, TwicePerLoopAfterTheSceneWasBuiltThreeTimes) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("zan_passos_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  game::HeadlessSession s;
  ASSERT_TRUE(s.Open(dir, 7, {}));
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(s.LoadScene("Jogo"));
    s.Step(1.0 / 60.0);
  }
  eng::GameObject* modelo = nullptr;
  // The scene has been loaded three times, so objects on their way out are skipped: a model being
  // destroyed must not be the one measured.
  for (eng::GameObject* g : eng::Engine::Get().Objects())
    if (!g->destroying() && g->name() == game::ModeloZandorinho::kNome) modelo = g;
  ASSERT_NE(modelo, nullptr);
  auto* anim = modelo->GetComponent<eng::Animation>();
  auto* passos = modelo->GetComponent<game::Pegadas>();
  ASSERT_NE(anim, nullptr);
  ASSERT_NE(passos, nullptr);
  for (const char* nome : {"correndo", "correndo_com_ima"}) {
    SCOPED_TRACE(nome);
    eng::AnimationClip* c = anim->GetClip(nome);
    ASSERT_NE(c, nullptr);
    // Two footsteps a loop. If each scene build added its own pair to a shared clip, there would
    // be six here.
    EXPECT_EQ(c->events().size(), 2u);
    anim->Play(nome);
    (*anim)[nome].speed = 1.0f;
    (*anim)[nome].time = 0.0f;
    // The counter keeps running from one clip to the next, so only the difference counts.
    const int antes = passos->passosEmitidos;
    // Steps of 0.01 s make length * 100 steps a loop: a clip of 0.8 s would take 240 steps for
    // three loops, and emit 2 * 3 = 6 footsteps.
    const int quadros = static_cast<int>(c->length() * 100.0f * 3.0f);  // three loops
    for (int i = 0; i < quadros; ++i) anim->Advance(0.01f);
    EXPECT_EQ(passos->passosEmitidos - antes, 6);
  }
  s.Close();
  fs::remove_all(dir);
}

}  // namespace

namespace {

TEST_F(RunFixture, TutorialArrowsSlideToTheirBoundsOnceThenItGoes) {
  eng::GameObject* canvas = eng::GameObject::Create("CanvasTutorial");
  canvas->AddComponent<eng::Canvas>();
  auto* t = canvas->AddComponent<game::Tutorial>();
  auto seta = [&](const char* nome, eng::Vector2 inicio) {
    eng::GameObject* g = eng::GameObject::Create(nome);
    g->transform()->SetParent(canvas->transform(), false);
    auto* img = g->AddComponent<eng::CanvasImage>();
    img->anchoredPosition = inicio;
    return img;
  };
  // An arrow authored away from 0 still stops at the same bound.
  eng::CanvasImage* e = seta("esquerda", {-50, 0});
  eng::CanvasImage* d = seta("direita", {0, 0});
  eng::CanvasImage* c = seta("cima", {0, 0});
  t->esquerda = e;
  t->direita = d;
  t->cima = c;
  // The left arrow is left active on purpose: the first frame must hide it without being asked.
  d->gameObject()->SetActive(false);
  c->gameObject()->SetActive(false);
  Frame();
  EXPECT_FALSE(e->gameObject()->activeSelf());
  // The reference turns false once the object is destroyed, which is how the end of the tutorial
  // is seen below.
  eng::Ref<eng::GameObject> vivo = canvas;
  ASSERT_TRUE(canvas->SendMessage("Iniciar"));
  EXPECT_TRUE(canvas->SendMessage("Iniciar"));  // a second request changes nothing
  Seconds(2.05);
  EXPECT_TRUE(e->gameObject()->activeSelf());
  Seconds(0.5);
  EXPECT_FALSE(e->gameObject()->activeSelf());
  EXPECT_LE(e->anchoredPosition.x, -200.0f);
  // The arrow stops in the first frame that reaches the bound, so it may overshoot by one frame's
  // travel at most: 1000 / 60, about 16.7 units.
  EXPECT_GT(e->anchoredPosition.x, -200.0f - 1000.0f / 60.0f - 0.01f);
  Seconds(1.4);  // 1.7 s after the first arrow went
  EXPECT_TRUE(d->gameObject()->activeSelf());
  Seconds(0.3);
  EXPECT_GE(d->anchoredPosition.x, 200.0f);
  EXPECT_LT(d->anchoredPosition.x, 200.0f + 1000.0f / 60.0f + 0.01f);
  // The up arrow goes with the tutorial's object: read its last place while it lives.
  eng::Ref<eng::CanvasImage> cima = c;
  float yFinal = 0.0f;
  // The position is read before each frame because that frame may destroy the arrow. The limit of
  // 120 frames, two seconds, ends the loop if the arrow never goes.
  for (int i = 0; i < 120 && cima; ++i) {
    yFinal = cima->anchoredPosition.y;
    Frame(1.0 / 60.0);
  }
  EXPECT_GE(yFinal, 200.0f);
  EXPECT_FALSE(vivo) << "the tutorial removes itself after the last arrow";
}

}  // namespace

namespace {

// Both pieces of the revive's beam show one material; it must scroll at its own speed, not
// once per piece. Stepped at a small fixed frame so a doubled speed cannot hide in rounding.
TEST(ReviveBeam, ItsStripesScrollAtTheirSpeedWhateverTheNumberOfPieces) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("zan_raio_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  game::HeadlessSession s;
  ASSERT_TRUE(s.Open(dir, 7, {}));
  ASSERT_TRUE(s.LoadScene("Jogo"));
  const eng::Prefab* p = eng::Prefab::Find("Efeitos/RaioDeReviver");
  ASSERT_NE(p, nullptr);
  eng::GameObject* raio = eng::Instantiate(p, {0, 0, 0}, eng::Quaternion::identity());
  ASSERT_NE(raio, nullptr);
  eng::Material* m = nullptr;
  int pecas = 0;
  for (eng::Transform* c : raio->transform()->children()) {
    auto* r = c->gameObject()->GetComponent<eng::MeshRenderer>();
    // Children without a renderer are not pieces of the beam and are not counted.
    if (!r) continue;
    if (m) {
      EXPECT_EQ(r->sharedMaterial(), m) << "the pieces share one material";
    }
    m = r->sharedMaterial();
    ++pecas;
  }
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(pecas, 2);
  // One step before the first reading, so that the beam's first frame stays out of the measured
  // second.
  s.Step(0.01);
  const float antes = m->mainTextureOffset().y;
  // A hundred steps of 0.01 s make one second, so the offset must change by the scroll speed
  // itself; two pieces each moving the shared material would give twice that. The plain difference
  // holds only while the offset is not wrapped between the two readings.
  for (int i = 0; i < 100; ++i) s.Step(0.01);
  EXPECT_NEAR(m->mainTextureOffset().y - antes, game::EfeitosDaPartida::kRolagemDoRaio * 1.0f, 1e-3f);
  // The session is closed before the data folder it was opened on is removed.
  s.Close();
  fs::remove_all(dir);
}

}  // namespace
