/*
 * Sets up the menu's ride showroom and wardrobe and connects both to the main menu. Vestir finds
 * the character's head and adds the component that carries his visible parts; Construir calls it
 * first and passes the same head on to the wardrobe. The ride menu is filled while inactive and
 * switched on only when its references are set. Cameras, display group and floor start hidden, to
 * be shown through the references the ride menu holds. A one-shot helper opens a submenu at start
 * when an option asks for it.
 */
#include "game/content/Garagem.h"

#include "engine/animation/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "game/content/PartesZandorinho.h"
#include "game/frontend/GUIMenuVisual.h"
#include "game/frontend/GUITransportes.h"
#include "game/frontend/MenuPrincipal.h"
#include "game/modeling/Modelagem.h"
#include "game/modeling/ModeloZandorinho.h"
#include "game/modeling/Paleta.h"
#include "game/player/PlayerVisual.h"
#include "game/run/GameOptions.h"

namespace game {

using namespace eng;

namespace {

// The ride models stand in a row far below the street, in front of their own camera.
constexpr Vector3 kGrupoTransportes{0, -40.0f, 0};

// Opens the submenu named on the command line once the scene is awake (screenshots, scripts).
class AbrirMenuInicial : public Behaviour {
 public:
  std::string nome;
  // Used only when the scene has no main menu to open the submenu by name.
  Ref<SubMenuPrincipal> menu;
  // Waits for the first update, when the objects of the scene have woken and the main menu can be
  // found through its instance. It then destroys its own object, so the submenu is opened once and
  // can be closed normally afterwards.
  void Update() override {
    if (MenuPrincipal* mp = MenuPrincipal::GetInstance())
      mp->AbrirSubMenu(nome);
    else if (menu)
      menu->SetEnabled(true);
    Destroy(gameObject());
  }
};

// Lists the parts of one type, leaving out templates that have no part data. With `exclusiva`
// given, an exclusive part is returned through it and kept out of the list; with null it stays in
// the list. If there are several, the last one found wins, and if there is none the pointer is
// left untouched.
std::vector<const Prefab*> Modelos(TipoDeParteZandorinho tipo, const Prefab** exclusiva) {
  std::vector<const Prefab*> out;
  for (const Prefab* p : Resources::LoadAllPrefabs(PartesZandorinho::Pasta(tipo))) {
    const PartesZandorinho::Dados* d = PartesZandorinho::DadosDe(p);
    if (!d) continue;
    if (d->exclusiva && exclusiva)
      *exclusiva = p;
    else
      out.push_back(p);
  }
  return out;
}

}  // namespace

void Garagem::Registrar() {
  PartesZandorinho::Registrar();
  PlayerVisual::Registrar();
}

// Also works when Registrar has not been called, since it registers the parts itself. The head can
// still be null if no joint has the expected name, so whoever uses the returned component's
// `cabeca` has to allow for that.
PlayerVisual* Garagem::Vestir(GameObject* jogador) {
  PartesZandorinho::Registrar();
  Transform* cabeca = jogador->transform()->Find(ModeloZandorinho::kJuntaCabeca);
  if (!cabeca) {
    // The joint sits deep in the model: search the hierarchy.
    std::vector<Transform*> pilha{jogador->transform()};
    while (!pilha.empty() && !cabeca) {
      // Depth-first search with an explicit stack; it stops at the first object whose name
      // matches.
      Transform* t = pilha.back();
      pilha.pop_back();
      if (t->gameObject()->name() == ModeloZandorinho::kJuntaCabeca) cabeca = t;
      for (int i = 0; i < t->childCount(); ++i) pilha.push_back(t->GetChild(i));
    }
  }
  auto* visual = jogador->AddComponent<PlayerVisual>();
  visual->cabeca.Reset(cabeca);
  visual->mesh = ModeloZandorinho::Material();
  return visual;
}

void Garagem::Construir(GameObject* jogador, GameObject* cameraMenu) {
  Transform* modelo = jogador->transform()->Find(ModeloZandorinho::kNome);
  Transform* cabeca = Vestir(jogador)->cabeca.get();

  // The ride menu: its object, the display models' group and their camera.
  GameObject* grupo = GameObject::Create("GrupoTransportes");
  grupo->transform()->SetPosition(kGrupoTransportes);
  // A sandy showroom floor with a stone stand under each ride (fine cells: fog is per vertex).
  GameObject* salao = GameObject::Create("SalaoTransportes");
  salao->transform()->SetPosition(kGrupoTransportes);
  // The floor has 52 by 12 cells, each 5 units a side, and reaches from x = -40 to 220 to run
  // under the whole row of stands. Enlarging it without adding cells would make the fog coarser.
  Modelagem::Peca(salao, "Chao", Mesh::Plane(260.0f, 60.0f, 52, 12, Paleta::kDuna), {90.0f, -0.02f, 10.0f});
  for (int i = 0; i < 10; ++i) {
    // Positions come from the ride menu's own constants, so the stands stay under the rides if the
    // spacing changes. The count of ten is fixed here and does not follow the number of rides.
    const float x = MenuTransportes::kPrimeiroX + MenuTransportes::kPassoX * static_cast<float>(i);
    Modelagem::Peca(salao, "Base", Mesh::Cylinder(1.7f, 0.12f, 20, Paleta::kPedras), {x, 0.04f, 3.0f});
    Modelagem::Peca(salao, "Borda", Mesh::Cylinder(1.8f, 0.06f, 20, Paleta::kPedrasEscuras), {x, 0.0f, 3.0f});
  }
  GameObject* camObj = GameObject::Create("CameraTransportes");
  // The camera is its own object, placed in world space at the group's position plus an offset. It
  // is not a child, so hiding the group does not switch it off.
  camObj->transform()->SetPositionAndRotation(kGrupoTransportes + Vector3{MenuTransportes::kPrimeiroX, 2.2f, -4.6f},
                                              Quaternion::Euler(12, 0, 0));
  auto* cam = camObj->AddComponent<Camera>();
  cam->fieldOfView = 55.0f;
  cam->farClipPlane = 60.0f;
  cam->backgroundColor = Paleta::kCeuVilarejo;
  cam->depth = 5.0f;  // over the menu camera while the menu is open
  cam->SetEnabled(false);
  GameObject* rides = GameObject::Create("MenuTransportes");
  // Inactive while it is being filled: on an active object the component would wake as soon as it
  // is added, before the camera, group and floor are set. Activation comes further down, after the
  // wardrobe is ready.
  rides->SetActive(false);
  auto* gt = rides->AddComponent<GUITransportes>();
  gt->cameraTransportes.Reset(cam);
  gt->grupoTransportes.Reset(grupo);
  gt->salaoTransportes.Reset(salao);
  grupo->SetActive(false);
  salao->SetActive(false);

  // The wardrobe on the menu camera.
  auto* mv = cameraMenu->AddComponent<GUIMenuVisual>();
  mv->cabecaDoZandorinho.Reset(cabeca);
  mv->meshDoZandorinho = ModeloZandorinho::Material();
  mv->modelosCoberturas = Modelos(TipoDeParteZandorinho::COBERTURA, nullptr);
  // Only clothes pass a place for an exclusive item; coverings and glasses keep all their models
  // in the list.
  mv->modelosRoupas = Modelos(TipoDeParteZandorinho::ROUPA, &mv->modeloRoupaExclusiva);
  mv->modelosOculos = Modelos(TipoDeParteZandorinho::OCULOS, nullptr);
  if (modelo) mv->animacoesZandorinho.Reset(modelo->GetComponent<Animation>());

  rides->SetActive(true);
  // The search includes inactive objects, because the main menu may not be showing yet. Without
  // one, both submenus still exist but nothing links to them.
  if (MenuPrincipal* mp = GameObject::FindObjectOfType<MenuPrincipal>(true)) {
    mp->transportes.Reset(gt);
    mp->menuVisual.Reset(mv);
  }
  if (!Options().abrirMenu.empty()) {
    GameObject* g = GameObject::Create("AbrirMenuInicial");
    auto* a = g->AddComponent<AbrirMenuInicial>();
    a->nome = Options().abrirMenu;
    // The fallback for a scene without a main menu: the wardrobe if it was named, the ride menu
    // for any other name.
    a->menu.Reset(a->nome == "MenuVisual" ? static_cast<SubMenuPrincipal*>(mv) : gt);
  }
}

}  // namespace game
