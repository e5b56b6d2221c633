/*
 * Holds the rules of the ride menu: it builds a row of shop models from the catalog, browses them
 * with a camera, and buys, mounts or dismounts. The first OnEnable builds the row and later ones
 * reuse it. The viewed ride and its index in the price-sorted list move together, and the camera
 * follows the viewed model. Each change of ride or ownership ends in AtualizarEstadoDaFrente,
 * which publishes the ride and the action now possible.
 */
#include "game/frontend/MenuTransportes.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/localization/TextosTransportes.h"
#include "game/player/PlayerStatus.h"
#include "game/progression/PlayerInfo.h"
#include "game/progression/Utilidades.h"
#include "game/shared/EstadoDaFrente.h"

namespace game {

using namespace eng;

void MenuTransportes::Awake() {
  SubMenuPrincipal::Awake();
  auto* t = gameObject()->AddComponent<TextosTransportes>();
  // The texts stay off until the menu is opened; OnEnable and OnDisable switch them with it.
  t->SetEnabled(false);
  textosTransportes.Reset(t);
  SetEnabled(false);  // waits closed until the main menu opens it
}

int MenuTransportes::OrdenarTransportes(const Transporte& a, const Transporte& b) {
  return a.preco < b.preco ? -1 : a.preco > b.preco ? 1 : 0;
}

std::optional<std::vector<TransportePtr>> MenuTransportes::GetTransportes() { return Transporte::GetTransportes(); }

// Fills the optional even when nothing was read, so OnEnable sees it as built and does not try
// again.
void MenuTransportes::ConstruirModelos() {
  std::optional<std::vector<TransportePtr>> lidos = GetTransportes();
  // A missing or empty catalog leaves an empty menu (and the log line the reader wrote).
  transportes = lidos ? std::move(*lidos) : std::vector<TransportePtr>{};
  // Null entries go first, because the loop and the sort dereference each one.
  std::erase(*transportes, nullptr);
  for (size_t i = 0; i < transportes->size(); ++i) {
    Transporte& t = *(*transportes)[i];
    // Places follow catalog order while the list is later sorted by price. The two need not agree,
    // because CentralizarCamera reads the model's own x.
    const Vector3 pos{kPrimeiroX + kPassoX * static_cast<float>(i), -10.0f, 0.0f};
    const Prefab* p = Resources::LoadPrefab(t.caminhoDoModelo);
    // A ride whose model is missing keeps its place in the row, so browsing still works.
    GameObject* g =
        p ? Instantiate(p, pos, Quaternion::identity()) : GameObject::Create(t.caminhoDoModelo + "(sem modelo)");
    if (!p) g->transform()->SetPosition(pos);
    if (grupoTransportes) g->transform()->SetParent(grupoTransportes->transform(), true);
    Vector3 e = g->transform()->eulerAngles();
    // Only the turn around y comes from the ride; the model's own x and z angles are kept.
    g->transform()->SetRotation(Quaternion::Euler(e.x, t.yLoja, e.z));
    Vector3 lp = g->transform()->localPosition();
    // Of the placement above only x survives; y and z are set in the group's space.
    g->transform()->SetLocalPosition({lp.x, t.yPosLoja, 3.0f});
    if (auto* som = g->GetComponent<AudioSource>()) Destroy(som);
    if (Transform* dica = g->transform()->Find("Dica")) Destroy(dica->gameObject());
    t.instanciaLoja.Reset(g);
  }
  // Stable, so rides of equal price keep their catalog order.
  std::stable_sort(transportes->begin(), transportes->end(),
                   [](const TransportePtr& a, const TransportePtr& b) { return OrdenarTransportes(*a, *b) < 0; });
}

// The screen is opened in EstadoDaFrente before the last call here, which writes nothing unless
// "rides" is the current screen. The mounted ride is preferred as the viewed one; without one, the
// ride viewed last time stays, and the first opening falls back to the cheapest.
void MenuTransportes::OnEnable() {
  SubMenuPrincipal::OnEnable();
  EstadoDaFrente::Abrir("rides");
  MostrarSalao(true);
  if (textosTransportes) textosTransportes->SetEnabled(true);
  carregandoTransportes = true;
  if (!transportes) ConstruirModelos();
  if (playerInfo) {
    TransportePtr padrao = playerInfo->GetTransportePadrao();
    if (padrao && !padrao->codigo.empty()) {
      for (size_t i = 0; i < transportes->size(); ++i)
        if ((*transportes)[i]->codigo == padrao->codigo) {
          transporteVisualizado = (*transportes)[i];
          indiceTransporte = static_cast<int>(i);
        }
    }
  }
  if (!transporteVisualizado && !transportes->empty()) {
    indiceTransporte = 0;
    transporteVisualizado = transportes->front();
  }
  CentralizarCamera();
  carregandoTransportes = false;
  AtualizarEstadoDaFrente();
}

void MenuTransportes::OnDisable() {
  MostrarSalao(false);
  if (textosTransportes) textosTransportes->SetEnabled(false);
  EstadoDaFrente::Fechar("rides");
  SubMenuPrincipal::OnDisable();
}

// Each part is optional, so a scene lacking one still opens the menu.
void MenuTransportes::MostrarSalao(bool visivel) {
  if (cameraTransportes) cameraTransportes->SetEnabled(visivel);
  if (salaoTransportes) salaoTransportes->SetActive(visivel);
  if (grupoTransportes) grupoTransportes->SetActive(visivel);
}

void MenuTransportes::OnDestroy() {
  if (textosTransportes) Destroy(textosTransportes.get());
  if (grupoTransportes) Destroy(grupoTransportes.get());
}

// Moves the camera along x only, keeping its height and distance.
void MenuTransportes::CentralizarCamera() {
  if (!cameraTransportes || !transporteVisualizado || !transporteVisualizado->instanciaLoja) return;
  Transform* cam = cameraTransportes->transform();
  Vector3 p = cam->position();
  p.x = transporteVisualizado->instanciaLoja->transform()->position().x;
  cam->SetPosition(p);
}

// At the first ride the index stays at 0 and the same ride is shown again, sound included.
void MenuTransportes::TransporteAnterior() {
  if (!transportes || transportes->empty()) return;
  if (indiceTransporte > 0) --indiceTransporte;
  AtualizarTransporteVisualizado((*transportes)[static_cast<size_t>(indiceTransporte)]);
}

void MenuTransportes::ProximoTransporte() {
  if (!transportes || transportes->empty()) return;
  if (indiceTransporte < UltimoIndice()) ++indiceTransporte;
  AtualizarTransporteVisualizado((*transportes)[static_cast<size_t>(indiceTransporte)]);
}

void MenuTransportes::AtualizarTransporteVisualizado(TransportePtr t) {
  Utilidades::SomDeAlternarBotoes();
  transporteVisualizado = std::move(t);
  CentralizarCamera();
  AtualizarEstadoDaFrente();
}

// The player status is preferred over the profile, which is why a purchase has to refresh it.
int MenuTransportes::Moedas() const {
  return playerStatus ? playerStatus->GetMoedas() : playerInfo ? playerInfo->moedas : 0;
}

bool MenuTransportes::Possui(const Transporte& t) const {
  // Ride codes have one width, so a substring test is a whole-code test here.
  return playerInfo && !t.codigo.empty() && playerInfo->GetTransportesAdquiridos().find(t.codigo) != std::string::npos;
}

bool MenuTransportes::EhPadrao(const Transporte& t) const {
  return playerInfo && playerInfo->transportePadrao && playerInfo->transportePadrao->codigo == t.codigo;
}

// A wallet equal to the price is enough: 500 coins buy a ride of 500, 499 do not. The ride is
// added and the coins removed before playerStatus reloads and the profile is saved, so both see
// the finished purchase. The state is published last, since it judges the action from the new
// balance.
bool MenuTransportes::ComprarTransporte(TransportePtr t) {
  // Checked here as well as by the button: a second click or a short wallet takes nothing.
  if (!t || !playerInfo || Possui(*t) || Moedas() < t->preco) return false;
  Utilidades::SomDeComprar();
  playerInfo->AddTransporteAdquirido(t->codigo);
  playerInfo->RemoveMoedas(t->preco);
  if (playerStatus) playerStatus->CarregarDados();
  playerInfo->Salvar(true, true);
  AtualizarEstadoDaFrente();
  return true;
}

void MenuTransportes::EscolherTransporte(TransportePtr t) {
  if (!t || !playerInfo || !Possui(*t)) return;
  Utilidades::SomDeEquipar();
  playerInfo->SetTransportePadrao(std::move(t));
  playerInfo->Salvar(false, false);
  AtualizarEstadoDaFrente();
}

void MenuTransportes::DesmontarDoTransporte() {
  if (!playerInfo) return;
  Utilidades::SomDeDesequipar();
  // Null means no ride is mounted, which EhPadrao tests for before reading a code.
  playerInfo->SetTransportePadrao(nullptr);
  playerInfo->Salvar(false, false);
  AtualizarEstadoDaFrente();
}

void MenuTransportes::Fechar() {
  MostrarSalao(false);
  SubMenuPrincipal::Fechar();
}

// Ownership is decided before price, so an owned ride offers mounting or dismounting even with an
// empty wallet.
MenuTransportes::Acao MenuTransportes::AcaoDoVisualizado() const {
  if (!transporteVisualizado) return Acao::NENHUMA;
  const Transporte& t = *transporteVisualizado;
  if (Possui(t)) return EhPadrao(t) ? Acao::DESMONTAR : Acao::MONTAR;
  return Moedas() < t.preco ? Acao::SEM_MOEDAS : Acao::COMPRAR;
}

const char* MenuTransportes::NomeDaAcao(Acao a) {
  switch (a) {
    case Acao::DESMONTAR:
      return "dismount";
    case Acao::MONTAR:
      return "mount";
    case Acao::COMPRAR:
      return "buy";
    case Acao::SEM_MOEDAS:
      return "short";
    default:
      return "";
  }
}

void MenuTransportes::AtualizarEstadoDaFrente() const {
  EstadoDaFrente& e = EstadoDaFrente::Get();
  // Another screen may be the current one, and its viewed and action fields must not be
  // overwritten.
  if (e.screen != "rides") return;
  e.viewed = transporteVisualizado ? transporteVisualizado->codigo : std::string();
  e.action = NomeDaAcao(AcaoDoVisualizado());
}

}  // namespace game
