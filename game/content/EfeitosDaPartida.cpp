/*
 * Wires up what a run needs besides the track: sounds, a ground shadow, swipe arrows, pick-up
 * bursts and an optional frame-rate text. Montar calls one helper after another; each creates or
 * finds an object, adds components and fills their fields, and those components do the work from
 * then on. Materials and the screen watcher sit in function-local statics, so later calls reuse
 * them. Montar looks up the magnet and latifa templates by name, so they have to be registered
 * before it runs. The two Decorar functions stand apart and dress objects that the caller hands
 * them.
 */
#include "game/content/EfeitosDaPartida.h"

#include <initializer_list>
#include <vector>

#include "engine/animation/Animation.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/CanvasImage.h"
#include "engine/gui/CanvasText.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture.h"
#include "game/content/Coletaveis.h"
#include "game/modeling/Modelagem.h"
#include "game/modeling/ModeloZandorinho.h"
#include "game/player/FalasZandorinho.h"
#include "game/run/AnimarEscalaEAlfa.h"
#include "game/run/AnimarUV.h"
#include "game/run/EfeitosDeColeta.h"
#include "game/run/Fanaticos.h"
#include "game/run/GameManager.h"
#include "game/run/GameOptions.h"
#include "game/run/Ima.h"
#include "game/run/MostrarFPS.h"
#include "game/run/Pegadas.h"
#include "game/run/SombraDoJogador.h"
#include "game/run/Tutorial.h"
#include "game/shared/ConstantesDaPista.h"
#include "game/shared/ScreenHelper.h"

namespace game {

using namespace eng;
using M = Modelagem;

namespace {

// A recording that fails to load is left out instead of leaving a null in the list, so a component
// can pick any entry without a check. The list can therefore be shorter than the paths given, or
// empty when none of them loads.
std::vector<AudioClip*> Clips(std::initializer_list<const char*> caminhos) {
  std::vector<AudioClip*> v;
  for (const char* c : caminhos)
    if (AudioClip* a = AudioClip::Load(c)) v.push_back(a);
  return v;
}

// Every line kind's recordings, under Audio/Falas/<kind>_<n>.
void Voz(GameObject* jogador) {
  // The source lives on a child of its own, so his speech has a separate volume and playback from
  // any other source on the player. The component that chooses the lines stays on the player
  // itself.
  GameObject* voz = M::Vazio(jogador, "Voz");
  auto* src = voz->AddComponent<AudioSource>();
  // Nothing may sound by itself when the scene wakes: the source has no clip of its own here, only
  // the lists handed to the component below.
  src->SetPlayOnAwake(false);
  auto* f = jogador->AddComponent<FalasZandorinho>();
  f->audioSrc = src;
  f->pisouNoObstaculo = Clips({"Audio/Falas/pisou_obstaculo_1", "Audio/Falas/pisou_obstaculo_2"});
  f->fimDeJogo = Clips({"Audio/Falas/fim_de_jogo_1", "Audio/Falas/fim_de_jogo_2"});
  f->morrendo = Clips({"Audio/Falas/morrendo_1", "Audio/Falas/morrendo_2"});
  f->bater = Clips({"Audio/Falas/bater_1", "Audio/Falas/bater_2"});
  f->pegarEsmeraldas = Clips({"Audio/Falas/esmeraldas_1", "Audio/Falas/esmeraldas_2"});
  f->pular = Clips({"Audio/Falas/pular_1", "Audio/Falas/pular_2", "Audio/Falas/pular_3"});
  f->pegandoMoedas = Clips({"Audio/Falas/pegando_moedas_1", "Audio/Falas/pegando_moedas_2"});
  f->reviver = Clips({"Audio/Falas/reviver_1", "Audio/Falas/reviver_2"});
  f->colisaoHorizontal = Clips({"Audio/Falas/colisao_horizontal_1", "Audio/Falas/colisao_horizontal_2"});
  f->inicioPartida = Clips({"Audio/Falas/inicio_partida_1", "Audio/Falas/inicio_partida_2"});
  f->chegouDeserto = Clips({"Audio/Falas/chegou_deserto_1", "Audio/Falas/chegou_deserto_2"});
  f->chegouCaverna = Clips({"Audio/Falas/chegou_caverna_1", "Audio/Falas/chegou_caverna_2"});
  f->salvouLatifa = Clips({"Audio/Falas/salvou_latifa_1", "Audio/Falas/salvou_latifa_2"});
}

// Footsteps go on the model's object rather than on the player, because the Animation they are
// given is looked up there. A player without the model child gets no footsteps, and the rest of
// the scene is still built.
void Passos(GameObject* jogador) {
  Transform* modelo = jogador->transform()->Find(ModeloZandorinho::kNome);
  if (!modelo) return;
  GameObject* m = modelo->gameObject();
  auto* src = m->AddComponent<AudioSource>();
  src->SetPlayOnAwake(false);
  src->SetVolume(0.45f);
  auto* p = m->AddComponent<Pegadas>();
  p->audioS = src;
  p->pegadas = Clips({"Audio/Jogador/passo_1", "Audio/Jogador/passo_2", "Audio/Jogador/passo_3"});
  p->anim = m->GetComponent<Animation>();
}

// Created on the first call and returned again by every later one. Sombra relies on this: the
// drawn disc and the component's material field have to be the same object, or changing the
// opacity through the component would not show on the disc.
std::shared_ptr<Material> MaterialSombra() {
  static auto m = Material::Create(ShaderKind::Transparent, Color(1, 1, 1, 0.5f), "SombraDoJogador");
  return m;
}

// A soft disc lying on the ground under him; its local x and y span the ground.
void Sombra(GameObject* jogador) {
  // Made at the top of the scene, not under the player: as a child it would rise with him on a
  // jump. The component gets his transform instead.
  GameObject* s = GameObject::Create("SombraDoJogador");
  // The small lift keeps the disc above the layers of the ground strip, whose highest flat piece,
  // the lane lines, lies at 0.008; at the same height the two would flicker. The 90 degree turn
  // about x lays the local xy plane on the ground.
  s->transform()->SetPositionAndRotation({0, 0.02f, 0}, Quaternion::Euler(90, 0, 0));
  // The part is turned by -90 about x, which cancels the object's own 90, so the disc ends up flat
  // on the ground while its scale is still set through local x and y.
  auto disco = M::Fundir("efeito/sombra_jogador", [] {
    return std::vector<Mesh::Part>{
        M::P(Mesh::Disc(0.7f, 24, Color(0, 0, 0, 0.55f), Color(0, 0, 0, 0)), {}, {-90, 0, 0})};
  });
  M::Peca(s, "disco", disco, {}, {}, MaterialSombra());
  // With the mesh radius of 0.7 this gives a starting radius of 0.7 x 0.35 = 0.245 units. Local z
  // is the vertical here, so it stays at 1.
  s->transform()->SetLocalScale({0.35f, 0.35f, 1.0f});
  auto* sombra = s->AddComponent<SombraDoJogador>();
  sombra->jogador = jogador->transform();
  sombra->material = MaterialSombra();
  // Taken from the material rather than written again as a number, so the base opacity is set in
  // one place, in MaterialSombra.
  sombra->opacidade = MaterialSombra()->color.a;
}

// A scene without the fans passes null and simply goes without their sounds.
void SomDosFanaticos(GameObject* fanaticos) {
  if (!fanaticos) return;
  auto* src = fanaticos->AddComponent<AudioSource>();
  src->SetPlayOnAwake(false);
  src->SetVolume(0.7f);
  auto* f = fanaticos->AddComponent<Fanaticos>();
  f->audioSrc = src;
  f->inicioPartida = Clips({"Audio/Fanaticos/inicio_1", "Audio/Fanaticos/inicio_2"});
  f->alcancando = Clips({"Audio/Fanaticos/alcancando_1", "Audio/Fanaticos/alcancando_2"});
  f->fimPartida = Clips({"Audio/Fanaticos/fim_1"});
}

// Builds one arrow, slightly below the middle of the screen. All three share the same anchor and
// size, so they would cover one another if shown together.
CanvasImage* Seta(GameObject* canvas, const char* nome, const char* figura) {
  GameObject* g = M::Vazio(canvas, nome);
  auto* img = g->AddComponent<CanvasImage>();
  img->SetAnchor({0.5f, 0.42f});
  img->pivot = {0.5f, 0.5f};
  img->anchoredPosition = {0, 0};
  img->sizeDelta = {190, 190};
  img->color = Color::Hex(0xFFE066, 0.92f);
  img->SetSprite(figura);
  // Hidden through the object, not the image: to show the arrow, its object must be made active,
  // as enabling the returned component alone does nothing.
  g->SetActive(false);
  return img;
}

Tutorial* Tutoriais() {
  GameObject* canvas = GameObject::Create("CanvasTutorial");
  canvas->AddComponent<Canvas>();
  auto* t = canvas->AddComponent<Tutorial>();
  t->esquerda = Seta(canvas, "SetaEsquerda", "GUI/seta_esquerda");
  t->direita = Seta(canvas, "SetaDireita", "GUI/seta_direita");
  t->cima = Seta(canvas, "SetaCima", "GUI/seta_cima");
  return t;
}

// The settings that differ from one burst to another. EfeitosDeColetas fills them by position, so
// reordering or inserting a field silently shifts the numbers of every burst.
struct Particulas {
  float vida, velocidade, tamanho, gravidade, abertura;
  eng::Color inicio, fim;
};

// Makes a system that stays silent until told to burst: it does not start on awake, does not loop
// and has an emission rate of zero. Whatever fires it has to ask for the particles explicitly.
ParticleSystem* Sistema(GameObject* pai, const char* nome, const Particulas& p) {
  GameObject* g = M::Vazio(pai, nome);
  auto* ps = g->AddComponent<ParticleSystem>();
  ps->playOnAwake = false;
  ps->loop = false;
  ps->emissionRate = 0.0f;
  ps->startLifetime = p.vida;
  ps->startSpeed = p.velocidade;
  ps->startSize = p.tamanho;
  ps->gravityModifier = p.gravidade;
  ps->spreadAngle = p.abertura;
  ps->startColor = p.inicio;
  ps->endColor = p.fim;
  ps->maxParticles = 48;  // within the pool each system keeps, so a burst never allocates
  ps->SetSharedMaterial(M::Brilho());
  return ps;
}

// The bursts of every pick-up and the rising "+1", made once for the scene. Saturated colours:
// the ground and his shirt are pale, and a white flash would vanish on them.
void EfeitosDeColetas() {
  // Each effect pairs a system with a number between 16 and 32, all below the cap of 48 set in
  // Sistema; a larger number needs that cap looked at too. Every end colour has zero alpha, so
  // particles fade out instead of popping away.
  GameObject* g = GameObject::Create("EfeitosDeColeta");
  auto* e = g->AddComponent<EfeitosDeColeta>();
  e->moeda = {
      Sistema(g, "BrilhoMoeda", {0.4f, 4.0f, 0.3f, 0.0f, 120.0f, Color::Hex(0xFFC400), Color::Hex(0xFF7A00, 0.0f)}),
      18};
  // The gravity factor is negative here and for the hearts, so those particles drift upwards; the
  // box and the magnet use positive values and their sparks fall.
  e->esmeralda = {Sistema(g, "BrilhoEsmeralda",
                          {0.6f, 3.2f, 0.22f, -0.15f, 110.0f, Color::Hex(0xD8FFF0), Color::Hex(0x19D98A, 0.0f)}),
                  18};
  e->caixa = {
      Sistema(g, "EstouroCaixa", {0.9f, 7.0f, 0.3f, 1.4f, 75.0f, Color::Hex(0xFFD23F), Color::Hex(0xE8463C, 0.0f)}),
      32};
  e->coracoes = {
      Sistema(g, "Coracoes", {1.1f, 3.0f, 0.34f, -0.35f, 55.0f, Color::Hex(0xFF7FB0), Color::Hex(0xFF3D7F, 0.0f)}), 16};
  e->bolha = {
      Sistema(g, "BolhaEstourando", {0.4f, 5.5f, 0.2f, 0.0f, 180.0f, Color::Hex(0xE6F8FF), Color::Hex(0xBDEBFF, 0.0f)}),
      22};
  // The magnet: red sparks fading to silver, flung wide like the pull it gives.
  e->ima = {
      Sistema(g, "FaiscasIma", {0.7f, 6.0f, 0.26f, 0.6f, 150.0f, Color::Hex(0xFF3B30), Color::Hex(0xD9DEE8, 0.0f)}),
      28};
  GameObject* canvas = GameObject::Create("CanvasEfeitos");
  e->canvas = canvas->AddComponent<Canvas>();
  GameObject* m = M::Vazio(canvas, "MaisUm");
  auto* t = m->AddComponent<CanvasText>();
  // Placed where the pick-up was each time; the runner's usual place on screen otherwise.
  t->SetAnchor({0, 0});
  // With the pivot in the middle, and the text centred in its rectangle, a position given for the
  // label is the centre of the "+1", not its corner.
  t->pivot = {0.5f, 0.5f};
  t->sizeDelta = {200, 90};
  t->fontSize = 64;
  t->alignment = TextAnchor::MiddleCenter;
  t->text = "+1";
  m->SetActive(false);
  e->maisUm = t;
  e->inicioMaisUm = {360, 460};
}

// With the option off nothing is created, not even the canvas, so the readout costs nothing. The
// option is read only here, while the scene is built, so a later change does not show until the
// next build.
void Fps() {
  if (!Options().showFps) return;
  GameObject* canvas = GameObject::Create("CanvasFPS");
  canvas->AddComponent<Canvas>();
  GameObject* g = M::Vazio(canvas, "FPS");
  auto* t = g->AddComponent<CanvasText>();
  // Lower right: the magnet's bar owns the lower left.
  t->SetAnchor({1, 0});
  t->anchoredPosition = {-18, 14};
  t->sizeDelta = {160, 50};
  t->fontSize = 34;
  t->alignment = TextAnchor::LowerRight;
  t->color = Color::Hex(0xFFFFFF, 0.85f);
  canvas->AddComponent<MostrarFPS>()->textoLab = t;
}

// The watcher survives scene loads: one for the whole process.
void VigiaDeTela() {
  // The static reference outlives the call, so building the scene again finds the watcher already
  // there and does not add a second one.
  static Ref<ScreenHelper> vigia;
  if (vigia) return;
  GameObject* g = GameObject::Create("ScreenHelper");
  vigia = g->AddComponent<ScreenHelper>();
}

// The beam's stripes are computed rather than loaded from an image. The lambda runs only on the
// first call; after that the same material and texture are returned.
std::shared_ptr<Material> MaterialRaio() {
  static auto m = [] {
    constexpr int kW = 8, kH = 64;
    // Four bytes per pixel, red, green, blue and alpha, stored row by row.
    std::vector<uint8_t> px(kW * kH * 4);
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        // Soft bright bands that climb the beam as the offset scrolls.
        const float b = 0.55f + 0.45f * std::sin(static_cast<float>(y) / kH * 6.2831853f * 4.0f);
        // The value b runs from 0.10 to 1.00, so alpha goes from 25 to 255, green stays at or
        // below 255 and blue at or below 250: no byte overflows. The sine makes 4 whole turns over
        // 64 rows, one band every 16, so the top row meets the bottom one without a seam when the
        // texture wraps.
        uint8_t* p = &px[static_cast<size_t>((y * kW + x) * 4)];
        p[0] = 255;
        p[1] = static_cast<uint8_t>(235 + 20 * b);
        p[2] = static_cast<uint8_t>(170 + 80 * b);
        p[3] = static_cast<uint8_t>(255 * b);
      }
    auto mat = Material::Create(ShaderKind::Transparent, Color::white(), "RaioDeReviver");
    mat->SetMainTexture(Texture::FromPixels(kW, kH, px.data()));
    return mat;
  }();
  return m;
}

}  // namespace

void EfeitosDaPartida::DecorarRaioDeReviver(GameObject& raio) {
  // The pieces share one material: one animator scrolls it, or it would run once per piece.
  bool animado = false;
  for (Transform* c : raio.transform()->children())
    if (auto* r = c->gameObject()->GetComponent<MeshRenderer>()) {
      // Only direct children are visited, and those without a renderer are passed over. Sharing
      // one material is what lets the single animator below move the stripes on every piece.
      r->SetSharedMaterial(MaterialRaio());
      if (!animado) c->gameObject()->AddComponent<AnimarUV>()->uvY = kRolagemDoRaio;
      animado = true;
    }
}

void EfeitosDaPartida::DecorarEsferaDeReviver(GameObject& esfera) {
  esfera.AddComponent<AnimarEscalaEAlfa>()->velEscala = 4.0f;
}

// Call it once for each scene built, after the templates are registered. The player must exist; a
// null manager skips only the tutorial and the latifa, and null fans skip only their sounds.
void EfeitosDaPartida::Montar(GameObject* jogador, GameManager* gm, GameObject* fanaticos) {
  // The count is static and would otherwise carry over from the previous run.
  Ima::imasColetados = 0;
  Voz(jogador);
  Passos(jogador);
  Sombra(jogador);
  SomDosFanaticos(fanaticos);
  if (gm) {
    gm->tutorial = Tutoriais();
    // The manager keeps a pointer to the template, not an instance: no latifa is placed on the
    // track here.
    gm->coletaveis.latifa = Prefab::Find(Coletaveis::kLatifa);
  }
  EfeitosDeColetas();
  Fps();
  VigiaDeTela();
  // Magnets are made fresh for each spawn: build one now, so the first one of a run neither
  // reads its sound from disk nor builds its mesh mid-run.
  if (const Prefab* p = Prefab::Find(Coletaveis::kIma))
    if (GameObject* g = Instantiate(p, {0, Pista::kParqueColetaveisY, 0}, Quaternion::identity())) Destroy(g);
}

}  // namespace game
