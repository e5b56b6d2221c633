/*
 * Registers the out-of-run scenes and builds each one from code, object by object, when its
 * registered function runs. A builder sets the global render settings, then creates the camera and
 * the canvas with its pieces, and last the object whose component drives the screen. That
 * component is added while its object is inactive and receives pointers to pieces built before it,
 * so those pieces must come first and the activation must stay the final step. The builders return
 * nothing and keep no pointers of their own.
 */
#include "game/content/CenasDaFrente.h"

#include "engine/animation/Animation.h"
#include "engine/core/ComponentFactory.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/CanvasImage.h"
#include "engine/gui/CanvasText.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "game/content/Estagios.h"
#include "game/content/Garagem.h"
#include "game/frontend/AvisoDoPerfil.h"
#include "game/frontend/GUISplashScreen.h"
#include "game/frontend/GUITelaDeLoading.h"
#include "game/frontend/GUITelaDePontos.h"
#include "game/frontend/HistoricoDeCenas.h"
#include "game/modeling/Modelagem.h"
#include "game/modeling/ModeloZandorinho.h"
#include "game/modeling/Paleta.h"
#include "game/run/GUIMenuInGame.h"
#include "game/run/GameOptions.h"

namespace game {

using namespace eng;
using M = Modelagem;

void CenasDaFrente::Registrar() {
  ComponentFactory::Register<GUITelaDePontos>("GUITelaDePontos");
  ComponentFactory::Register<GUIMenuInGame>("GUIMenuInGame");
  ComponentFactory::Register<GUISplashScreen>("GUISplashScreen");
  ComponentFactory::Register<GUITelaDeLoading>("GUITelaDeLoading");
  HistoricoDeCenas::Registrar();
  // The profile notice is asked for after ConstruirSplash, so the splash objects already exist
  // when it decides whether to show.
  Engine::Get().RegisterScene(kSplash, [] {
    ConstruirSplash();
    AvisoDoPerfil::MostrarSePreciso();
  });
  Engine::Get().RegisterScene(kAnuncios, [] { ConstruirAnuncios(); });
}

void CenasDaFrente::ConstruirSplash() {
  // Fog is a global setting, so the splash switches it off itself and does not rely on what an
  // earlier scene left; ConstruirAnuncios turns it on.
  RenderSettings::fog = false;
  GameObject* cam = GameObject::Create("CameraSplash");
  auto* c = cam->AddComponent<Camera>();
  c->backgroundColor = Paleta::kCeuVilarejo;

  GameObject* canvasObj = GameObject::Create("CanvasSplash");
  canvasObj->AddComponent<Canvas>();
  // The sky fades to warm sand at the bottom, like the village at noon.
  GameObject* chao = M::Vazio(canvasObj, "Areia");
  auto* areia = chao->AddComponent<CanvasImage>();
  // The anchors span the full width and the lowest 28% of the height, and a zero sizeDelta adds
  // nothing to that, so the band scales with the screen.
  areia->anchorMin = {0, 0};
  areia->anchorMax = {1, 0.28f};
  areia->pivot = {0.5f, 0};
  areia->sizeDelta = {0, 0};
  areia->color = Paleta::kPedras;
  GameObject* logo = M::Vazio(canvasObj, "LogoZandorinho");
  auto* img = logo->AddComponent<CanvasImage>();
  img->SetAnchor({0.5f, 0.5f});
  img->anchoredPosition = {0, 90};
  img->sizeDelta = {660, 253};
  img->preserveAspect = true;
  img->SetSprite(kLogo);
  logo->SetActive(false);
  GameObject* ajuste = M::Vazio(canvasObj, "MsgAjuste");
  ajuste->SetActive(false);

  GameObject* tela = GameObject::Create("SplashScreen");
  tela->SetActive(false);
  auto* splash = tela->AddComponent<GUISplashScreen>();
  splash->logoZandorinho = logo;
  splash->msgAjuste = ajuste;
  // Read once, while the scene is being built; a later change to the option does not reach the
  // component through this line.
  splash->ajustarAoAbrir = Options().adjustScreen;
  tela->SetActive(true);
}

void CenasDaFrente::ConstruirAnuncios() {
  RenderSettings::fog = true;
  RenderSettings::fogMode = FogMode::Linear;
  RenderSettings::fogColor = Paleta::kCeuVilarejo;
  // The linear ramp is clear up to 30 units and full at 120, so something 75 away is half fogged.
  // The fog colour equals the camera's background below, which lets the far street melt into the
  // sky; change the two together.
  RenderSettings::fogStartDistance = 30.0f;
  RenderSettings::fogEndDistance = 120.0f;
  GameObject* sol = GameObject::Create("Sol");
  sol->transform()->SetRotation(Quaternion::Euler(50, 125, 0));
  sol->AddComponent<Light>();

  // The village street behind him, as in the menu, framed from his side.
  Instantiate(Prefab::Find(Estagios::kCenarioMenu), {-40.0f, 0, 0}, Quaternion::identity());
  GameObject* jogador = GameObject::Create("Zandorinho");
  jogador->transform()->SetPositionAndRotation({0, ModeloZandorinho::kAlturaDosPes + 0.01f, 0},
                                               Quaternion::Euler(0, 0, 0));
  GameObject* modelo = ModeloZandorinho::Construir(jogador);
  // The body's material is shared with the game scene: the worn parts must come with it.
  Garagem::Vestir(jogador);
  M::Vazio(jogador, "Sombra")->AddComponent<BlobShadow>()->radius = 0.55f;
  auto* anim = modelo->GetComponent<Animation>();
  // A model without an Animation keeps going without a clip, and the loading component below is
  // then given the same null pointer.
  if (anim) anim->defaultClip = "correndo";

  GameObject* cam = GameObject::Create("CameraLoading");
  {
    // Backing away from the target along the camera's own forward axis keeps it centred and
    // exactly 6 units off whatever the angles. With a yaw of 250 the camera stands about 5.6 along
    // x and 2.0 along z from the target.
    const Vector3 alvo{0, 1.1f, 0};
    const Quaternion r = Quaternion::Euler(8, 250, 0);
    cam->transform()->SetPositionAndRotation(alvo - r * Vector3{0, 0, 6.0f}, r);
  }
  auto* c = cam->AddComponent<Camera>();
  c->fieldOfView = 44.0f;
  c->backgroundColor = Paleta::kCeuVilarejo;

  GameObject* canvasObj = GameObject::Create("CanvasLoading");
  canvasObj->AddComponent<Canvas>();
  GameObject* faixa = M::Vazio(canvasObj, "Faixa");
  auto* fundo = faixa->AddComponent<CanvasImage>();
  // Pinned to the bottom edge and stretched across it: the strip covers heights 50 to 170. The
  // text below repeats the same anchors, offset and size to stay centred on it, so move both
  // together.
  fundo->anchorMin = {0, 0};
  fundo->anchorMax = {1, 0};
  fundo->pivot = {0.5f, 0};
  fundo->anchoredPosition = {0, 50};
  fundo->sizeDelta = {0, 120};
  fundo->color = Color(0.05f, 0.07f, 0.15f, 0.55f);
  GameObject* txt = M::Vazio(canvasObj, "TextoCarregando");
  auto* t = txt->AddComponent<CanvasText>();
  t->anchorMin = {0, 0};
  t->anchorMax = {1, 0};
  t->pivot = {0.5f, 0};
  t->anchoredPosition = {0, 50};
  t->sizeDelta = {0, 120};
  t->fontSize = 60;
  t->alignment = TextAnchor::MiddleCenter;

  GameObject* tela = GameObject::Create("TelaDeLoading");
  tela->SetActive(false);
  auto* loading = tela->AddComponent<GUITelaDeLoading>();
  loading->textoGUI = t;
  loading->animZando = anim;
  tela->SetActive(true);
}

}  // namespace game
