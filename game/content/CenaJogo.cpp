#include "game/content/CenaJogo.h"

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/CanvasImage.h"
#include "engine/gui/CanvasText.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/services/Threads.h"
#include "game/content/AmbienteDoEstagio.h"
#include "game/content/AquecerTransportes.h"
#include "game/content/AutoJogarDeNovo.h"
#include "game/content/AutoPlayer.h"
#include "game/content/Camadas.h"
#include "game/content/CenaMenuDePausa.h"
#include "game/content/CenaTransportes.h"
#include "game/content/Coletaveis.h"
#include "game/content/EfeitosDaPartida.h"
#include "game/content/Estagio.h"
#include "game/content/Estagios.h"
#include "game/content/Garagem.h"
#include "game/content/MenuNaCena.h"
#include "game/content/MoedasDeBoasVindas.h"
#include "game/content/SeguirEmX.h"
#include "game/frontend/AvisoDoPerfil.h"
#include "game/modeling/Modelagem.h"
#include "game/modeling/ModeloFanaticos.h"
#include "game/modeling/ModeloZandorinho.h"
#include "game/modeling/Paleta.h"
#include "game/player/PlayerHUD.h"
#include "game/player/PlayerStatus.h"
#include "game/replay/ReplayPlayer.h"
#include "game/run/Destruidor.h"
#include "game/run/GameManager.h"
#include "game/run/GameOptions.h"
#include "game/shared/CampoDeVisaoPorFormato.h"
#include "game/shared/ConstantesDaPista.h"
#include "game/shared/Etiquetas.h"

namespace game {

using namespace eng;
using M = Modelagem;

namespace {

// Where the character stands in the menu, and the run camera's place behind him.
constexpr Vector3 kInicio{0, ModeloZandorinho::kAlturaDosPes + 0.01f, 0};
constexpr float kYawNoMenu = 21.5f;  // facing the menu camera
constexpr float kAlturaCamera = 4.6f;
constexpr float kPitchCamera = 19.0f;
constexpr float kRecuoCamera = 6.0f;
// The run camera rises with this share of his height: a camel's or a dragon's jump stays in
// frame below the HUD, while at rest (and at the end of the menu's fly-in) nothing changes.
constexpr float kCameraSegueAltura = 0.75f;
// The first block (which carries nothing) is laid where the menu street stands and ends at his
// feet: the second block's coins and obstacles come within three seconds of his taking control
// (he runs 20 m before that, and the obstacle nearest ahead is cleared as the run begins).
constexpr float kFimDoPrimeiroBloco = 1.0f;
constexpr float kInicioDaPista = kFimDoPrimeiroBloco - Estagio::kComprimentoBloco;
// Whatever lanes that block draws, a row of coins in his own lane waits where he takes control
// (on the track's coin grid, so it reads as the start of a trail).
constexpr float kPrimeiraMoedaDeBoasVindas = kFimDoPrimeiroBloco + 20.0f;
constexpr int kMoedasDeBoasVindas = 5;

GameObject* Inativo(const char* nome) {
  GameObject* g = GameObject::Create(nome);
  g->SetActive(false);
  return g;
}

CanvasText* Texto(GameObject* canvas, const char* nome, Vector2 ancora, Vector2 pos, int tamanho, TextAnchor al,
                  Color cor, const char* texto) {
  GameObject* g = M::Vazio(canvas, nome);
  auto* t = g->AddComponent<CanvasText>();
  t->SetAnchor(ancora);
  t->anchoredPosition = pos;
  t->sizeDelta = {300, 70};
  t->fontSize = tamanho;
  t->alignment = al;
  t->color = cor;
  t->text = texto;
  return t;
}

void Icone(GameObject* canvas, const char* nome, Vector2 pos, const char* figura) {
  GameObject* g = M::Vazio(canvas, nome);
  auto* img = g->AddComponent<CanvasImage>();
  img->SetAnchor({0, 1});
  img->pivot = {0.5f, 0.5f};
  img->anchoredPosition = pos;
  img->sizeDelta = {62, 62};
  img->preserveAspect = true;
  img->SetSprite(figura);
}

void RegistrarEfeitos() {
  Prefab::Register("Efeitos/RaioDeReviver", "RaioDeReviver", [](GameObject& g) {
    M::Peca(&g, "raio",
            M::Cache("efeito/raio", [] { return Mesh::Cylinder(0.9f, 9.0f, 12, Color::Hex(0xFFF3B0, 0.35f)); }), {}, {},
            M::Halo());
    M::Peca(&g, "nucleo",
            M::Cache("efeito/raio_nucleo", [] { return Mesh::Cylinder(0.35f, 9.0f, 10, Color::Hex(0xFFFFFF, 0.5f)); }),
            {}, {}, M::Halo());
    EfeitosDaPartida::DecorarRaioDeReviver(g);
  });
  Prefab::Register("Efeitos/EsferaDeReviver", "EsferaDeReviver", [](GameObject& g) {
    M::Peca(&g, "esfera",
            M::Cache("efeito/esfera", [] { return Mesh::Sphere(6.0f, 16, 10, Color::Hex(0xBFF7FF, 0.45f)); }), {}, {},
            M::Halo());
    EfeitosDaPartida::DecorarEsferaDeReviver(g);
  });
}

// A run that begins in a later stage (--start-scenery): the run controller is set as if the
// character had just passed that stage's distance, so its own rules keep him there.
void ComecarNoEstagio(TipoCenario estagio, GameManager& gm, AmbienteDoEstagio& amb) {
  if (estagio != TipoCenario::DESERTO && estagio != TipoCenario::CAVERNA) return;
  gm.indiceMapas = estagio == TipoCenario::CAVERNA ? 2 : 1;
  if (eng::AudioClip* m = estagio == TipoCenario::CAVERNA ? gm.musicaCaverna : gm.musicaDeserto) gm.musicaInGame = m;
  gm.distanciaDeserto = -1.0f;
  if (estagio == TipoCenario::CAVERNA) {
    gm.distanciaCaverna = -1.0f;
    gm.caverna = true;
    gm.corBgDefault = Paleta::kFundoCaverna;
  }
  amb.estagioInicial = estagio;
}

}  // namespace

void CenaJogo::Registrar() {
  RegistrarEfeitos();
  Engine::Get().RegisterScene(kNome, [] {
    Construir();
    AvisoDoPerfil::MostrarSePreciso();
  });
}

void CenaJogo::Construir() {
  Camadas::Registrar();
  RenderSettings::fog = true;
  RenderSettings::fogMode = FogMode::Linear;
  RenderSettings::fogColor = Paleta::kCeuVilarejo;
  RenderSettings::fogStartDistance = 45.0f;
  RenderSettings::fogEndDistance = 175.0f;

  // Sun from the upper left, a little behind the runner.
  GameObject* sol = GameObject::Create("Sol");
  sol->transform()->SetRotation(Quaternion::Euler(50, 125, 0));
  auto* luz = sol->AddComponent<Light>();

  // Cameras: the run camera trails him, disabled until the start sequence hands over.
  GameObject* camPartida = Inativo("CameraPartida");
  camPartida->SetTag(Etiquetas::kCameraPrincipal);
  camPartida->transform()->SetPositionAndRotation({kInicio.x - kRecuoCamera, kAlturaCamera, 0},
                                                  Quaternion::Euler(kPitchCamera, 90, 0));
  auto* cPartida = camPartida->AddComponent<Camera>();
  cPartida->fieldOfView = 60.0f;
  camPartida->AddComponent<CampoDeVisaoPorFormato>();
  cPartida->farClipPlane = 260.0f;
  cPartida->backgroundColor = Paleta::kCeuVilarejo;
  cPartida->SetEnabled(false);

  // The menu camera frames him from the front, at his right, a little above his eyes.
  GameObject* camMenu = Inativo("CameraMenu");
  {
    const Vector3 alvo = {0, 1.25f, 0};
    const Quaternion r = Quaternion::Euler(6, 295, 0);
    camMenu->transform()->SetPositionAndRotation(alvo - r * Vector3{0, 0, 6.8f}, r);
  }
  auto* cMenu = camMenu->AddComponent<Camera>();
  cMenu->fieldOfView = 44.0f;
  cMenu->farClipPlane = 260.0f;
  cMenu->backgroundColor = Paleta::kCeuVilarejo;
  cMenu->depth = 1.0f;
  camMenu->AddComponent<CampoDeVisaoPorFormato>();  // the fans beside him stay in view on tall phones

  // The street behind him in the menu.
  GameObject* cenarioMenu =
      Instantiate(Prefab::Find(Estagios::kCenarioMenu), {kInicioDaPista, 0, 0}, Quaternion::identity());

  // The character.
  GameObject* jogador = Inativo("Zandorinho");
  jogador->SetTag(Etiquetas::kJogador);
  jogador->transform()->SetPositionAndRotation(kInicio, Quaternion::Euler(0, kYawNoMenu, 0));
  ModeloZandorinho::Construir(jogador);
  auto* corpo = jogador->AddComponent<Rigidbody>();
  // Heavy enough that the floating rides' lift (54-55) only just beats gravity: they bob
  // gently above the track instead of bouncing.
  corpo->SetMass(5.0f);
  corpo->SetFreezeRotation(true);
  auto* capsula = jogador->AddComponent<CapsuleCollider>();
  capsula->SetCenter({Pista::kCentroCapsula[0], Pista::kCentroCapsula[1], Pista::kCentroCapsula[2]});
  capsula->SetRadius(Pista::kRaioCapsula);
  capsula->SetHeight(Pista::kAlturaCapsula);
  auto* status = jogador->AddComponent<PlayerStatus>();
  status->filtroLineCastObs = Camadas::kMascaraObstaculos;
  status->cameraJogo = cPartida;
  status->somDeReviver = AudioClip::Load("Audio/Jogador/reviver");
  status->raioDeReviver = Prefab::Find("Efeitos/RaioDeReviver");
  status->esferaDeReviver = Prefab::Find("Efeitos/EsferaDeReviver");

  // The HUD's canvas: coins and emeralds at the top left, the distance at the top right.
  GameObject* canvas = Inativo("CanvasHUD");
  canvas->AddComponent<Canvas>();
  // The same pictures the menus show; the latifas saved in this run below them.
  Icone(canvas, "IconeMoedas", {55, -90}, "GUI/moeda");
  auto* tMoedas = Texto(canvas, "Moedas", {0, 1}, {100, -55}, 50, TextAnchor::MiddleLeft, Color::white(), "0");
  Icone(canvas, "IconeEsmeraldas", {55, -165}, "GUI/esmeralda");
  auto* tEsm = Texto(canvas, "Esmeraldas", {0, 1}, {100, -130}, 50, TextAnchor::MiddleLeft, Color::white(), "0");
  Icone(canvas, "IconeLatifas", {55, -240}, "GUI/latifa");
  auto* tLat = Texto(canvas, "Latifas", {0, 1}, {100, -205}, 50, TextAnchor::MiddleLeft, Color::white(), "0");
  auto* tDist = Texto(canvas, "Distancia", {1, 1}, {-150, -55}, 58, TextAnchor::MiddleRight, Color::white(), "0 m");
  auto* hud = jogador->AddComponent<PlayerHUD>();
  hud->canvasGO = canvas;
  hud->moedasText = tMoedas;
  hud->esmeraldasText = tEsm;
  hud->distanciaText = tDist;
  hud->latifasText = tLat;
  hud->SetEnabled(false);  // the start delay enables it
  status->playerHUD = hud;
  CenaMenuDePausa::Montar(canvas, hud);

  // The fans and their dust, behind him in the menu.
  GameObject* fanaticos = ModeloFanaticos::Construir();
  fanaticos->transform()->SetPosition({-7.0f, 0, 0});

  // The destroyer trails far behind; its kinematic body lets its trigger meet the static
  // obstacles and pickups. It floats above the ground so it never meets the floor.
  GameObject* destruidor = Inativo("Destruidor");
  destruidor->SetLayer(Camadas::kGatilhos);
  destruidor->transform()->SetPosition({-60.0f, 0, 0});
  auto* rbD = destruidor->AddComponent<Rigidbody>();
  rbD->SetIsKinematic(true);
  rbD->SetUseGravity(false);
  M::Caixa(destruidor, {0, 6.4f, 0}, {2.0f, 12.0f, 16.0f}, true);
  destruidor->AddComponent<Destruidor>()->destruirCenario = false;

  // One flat floor under the runner for the whole run.
  GameObject* chao = GameObject::Create("ChaoFisico");
  chao->SetLayer(Camadas::kChao);
  M::Caixa(chao, {0, -1.0f, 0}, {420.0f, 2.0f, 40.0f});
  chao->AddComponent<SeguirEmX>()->alvo = jogador->transform();

  // The run controller.
  GameObject* gmObj = Inativo("GameManager");
  auto* musica = gmObj->AddComponent<AudioSource>();
  musica->SetClip(AudioClip::Load("Audio/Musica/menu"));
  musica->SetLoop(true);
  musica->SetVolume(0.6f);
  auto* gm = gmObj->AddComponent<GameManager>();
  gm->cameraPartida = cPartida;
  gm->cameraMenu = cMenu;
  gm->offSetNovaCamera = kRecuoCamera;
  gm->cameraSegueAltura = kCameraSegueAltura;
  gm->cameraSegueLado = true;
  gm->cameraRecuoAoCair = 2.5f;
  gm->cameraSobeAoCair = 1.0f;
  gm->cenarioMenu = cenarioMenu;
  gm->fanaticos = fanaticos;
  gm->meshFanaticos = fanaticos->transform()->Find(ModeloFanaticos::kMalha)->gameObject();
  gm->poeiraFanaticos = fanaticos->transform()->Find(ModeloFanaticos::kPoeira)->gameObject();
  gm->destruidor = destruidor;
  gm->destruidorOffset = 50;
  gm->musica = musica;
  gm->musicaInGame = AudioClip::Load("Audio/Musica/corrida");
  gm->musicaDeserto = AudioClip::Load("Audio/Musica/corrida_deserto");
  gm->musicaCaverna = AudioClip::Load("Audio/Musica/corrida_caverna");
  // Without worker threads (the browser) a clip is decoded when it first plays: the sceneries'
  // tracks are decoded now, while the scene loads, not at the switch in the middle of a run.
  if constexpr (!kHasThreads)
    for (AudioClip* c : {gm->musicaInGame, gm->musicaDeserto, gm->musicaCaverna})
      if (c) (void)c->pcm();
  gm->jogador = jogador;
  gm->rBodyJogador = corpo;
  gm->pista.pedacosDeMapa = {Prefab::Find(Estagios::kVilarejo), Prefab::Find(Estagios::kDeserto),
                             Prefab::Find(Estagios::kCaverna)};
  gm->pista.conexoesDeMapa = {Prefab::Find(Estagios::kConexaoDeserto), Prefab::Find(Estagios::kConexaoCaverna)};
  gm->pista.posicaoProximoPedaco = {kInicioDaPista, 0, 0};
  gm->pista.blocosOffset = static_cast<float>(gm->coletaveis.maxTrilhasDeMoedas * gm->coletaveis.maxMoedas) *
                           gm->coletaveis.distanciaEntreMoedas;
  gm->corBgDefault = Paleta::kCeuVilarejo;
  gm->corBgCaverna = Paleta::kFundoCaverna;
  gm->coletaveis.moeda = Prefab::Find(Coletaveis::kMoeda);
  gm->coletaveis.esmeralda = Prefab::Find(Coletaveis::kEsmeralda);
  gm->coletaveis.item = Prefab::Find(Coletaveis::kCaixaSurpresa);
  gm->coletaveis.ima = Prefab::Find(Coletaveis::kIma);
  gm->coletaveis.layersCheckMoeda = Camadas::kMascaraObstaculos;

  GameObject* ambiente = GameObject::Create("Ambiente");
  ambiente->SetActive(false);
  auto* amb = ambiente->AddComponent<AmbienteDoEstagio>();
  amb->gameManager = gm;
  amb->sol = luz;
  ComecarNoEstagio(Options().cenarioInicial, *gm, *amb);

  GameObject::Create("AquecerTransportes")->AddComponent<AquecerTransportes>();

  GameObject* boasVindas = GameObject::Create("MoedasDeBoasVindas");
  auto* bv = boasVindas->AddComponent<MoedasDeBoasVindas>();
  bv->moeda = gm->coletaveis.moeda;
  bv->xInicial = kPrimeiraMoedaDeBoasVindas;
  bv->espaco = gm->coletaveis.distanciaEntreMoedas;
  bv->quantidade = kMoedasDeBoasVindas;
  bv->layersCheck = gm->coletaveis.layersCheckMoeda;

  GameObject* inicio = MenuNaCena::Construir(gm, cMenu);

  EfeitosDaPartida::Montar(jogador, gm, fanaticos);

  // Wake them in dependency order: the status finds the profile, the run controller finds
  // the status, the menu finds both and may start a run at once after play again.
  Garagem::Construir(jogador, camMenu);
  jogador->SetActive(true);
  camPartida->SetActive(true);
  camMenu->SetActive(true);
  destruidor->SetActive(true);
  gmObj->SetActive(true);
  ambiente->SetActive(true);
  inicio->SetActive(true);

  CenaTransportes::Construir();

  // A replay brings its own input: the bot stays out of it.
  if (Options().autoplay && !ReplayPlayer::Get().Ativo()) {
    GameObject* bot = GameObject::Create("AutoPlayer");
    bot->AddComponent<AutoPlayer>();
    bot->AddComponent<AutoJogarDeNovo>();
  }
}

}  // namespace game
