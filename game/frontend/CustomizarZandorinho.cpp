/*
 * Runs the wardrobe: builds preview parts in three lists, shows one part per kind on the
 * character, and lets the player wear, buy or take them. OnEnable() builds the lists the first
 * time, then puts on the active parts through EncontrarIndice(), which turns a code into an index
 * and hands over to TrocarParte(). The stepping methods move that same index, which is shared by
 * all kinds together with its upper bound, so TrocarSelecaoDeParte() must reset both when the kind
 * changes. Ownership and the worn codes live in playerInfo, and changes of the shown part are
 * copied to EstadoDaFrente.
 */
#include "game/frontend/CustomizarZandorinho.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "game/player/PlayerStatus.h"
#include "game/player/VisualDoZandorinho.h"
#include "game/progression/GameInfo.h"
#include "game/progression/PlayerInfo.h"
#include "game/progression/Utilidades.h"
#include "game/shared/EstadoDaFrente.h"

namespace game {

using namespace eng;
using T = TipoDeParteZandorinho;

bool CustomizarZandorinho::ContemCodigo(std::string_view lista, std::string_view cod) {
  return PlayerInfo::ContemCodigoVisual(lista, cod);
}

// Cheaper parts come first. Equal prices give 0, and the stable sorts then keep the order of the
// templates.
int CustomizarZandorinho::OrdenarPartes(const VisualDoZandorinho& a, const VisualDoZandorinho& b) {
  return a.preco < b.preco ? -1 : a.preco > b.preco ? 1 : 0;
}

GameObject* CustomizarZandorinho::Grupo(const char* nome, bool naCabeca) {
  GameObject* g = GameObject::Create(nome);
  if (naCabeca && cabecaDoZandorinho)
    g->transform()->SetPositionAndRotation(cabecaDoZandorinho->position(), cabecaDoZandorinho->rotation());
  return g;
}

// Fills `lista` with one inactive instance per template, skipping null templates and destroying
// instances that lack a VisualDoZandorinho. Instances start at the group's pose before being
// parented; head parts then take the local offset and angles stored in their own component.
void CustomizarZandorinho::Construir(const std::vector<const Prefab*>& modelos, std::vector<Parte>& lista,
                                     GameObject* grupo, bool naCabeca) {
  lista.clear();
  for (const Prefab* p : modelos) {
    if (!p) continue;
    GameObject* g = Instantiate(p, grupo->transform()->position(), grupo->transform()->rotation());
    auto* v = g->GetComponent<VisualDoZandorinho>();
    if (!v) {
      Destroy(g);
      continue;
    }
    g->transform()->SetParent(grupo->transform(), true);
    if (naCabeca) {
      g->transform()->SetLocalPosition(v->posicao);
      g->transform()->SetLocalEulerAngles(v->rotacao);
    }
    g->SetActive(false);
    lista.push_back(Parte(v));
  }
}

void CustomizarZandorinho::ConstruirListas() {
  grupoDasCoberturas.Reset(Grupo("Grupo das Coberturas", true));
  Construir(modelosCoberturas, coberturas, grupoDasCoberturas.get(), true);
  grupoDasRoupas.Reset(Grupo("Grupo das roupas", false));
  Construir(modelosRoupas, roupas, grupoDasRoupas.get(), false);
  grupoDosOculos.Reset(Grupo("Grupo dos Oculos", true));
  Construir(modelosOculos, oculos, grupoDosOculos.get(), true);

  auto porPreco = [](const Parte& a, const Parte& b) { return OrdenarPartes(*a, *b) < 0; };
  std::stable_sort(coberturas.begin(), coberturas.end(), porPreco);
  if (modeloRoupaExclusiva && playerInfo) {
    // Construir() clears the list it fills, so the exclusive outfit is built into a temporary one;
    // passing `roupas` would drop the outfits already there.
    std::vector<Parte> exclusiva;
    Construir({modeloRoupaExclusiva}, exclusiva, grupoDasRoupas.get(), false);
    if (!exclusiva.empty()) {
      roupaExclusiva = exclusiva.front();
      const bool jaListada = std::any_of(roupas.begin(), roupas.end(),
                                         [&](const Parte& p) { return p->codigo == roupaExclusiva->codigo; });
      // An outfit whose code is already listed is not added twice; otherwise it needs the beta or
      // prior ownership. It is appended before the sort below, so it lands at its place by price.
      if (!jaListada && (GameInfo::EmBeta() || ContemCodigo(playerInfo->GetVisualAdquirido(), roupaExclusiva->codigo)))
        roupas.push_back(roupaExclusiva);
    }
  }
  std::stable_sort(roupas.begin(), roupas.end(), porPreco);
  std::stable_sort(oculos.begin(), oculos.end(), porPreco);
  setupOk = true;
}

void CustomizarZandorinho::OnEnable() {
  SubMenuPrincipal::OnEnable();
  // Must come before any part is shown: AtualizarEstadoDaFrente() writes nothing unless the open
  // screen is "visual".
  EstadoDaFrente::Abrir("visual");
  if (!setupOk) ConstruirListas();
  if (playerInfo) {
    EncontrarIndice(playerInfo->GetVisualAtivo(T::COBERTURA).value_or(""), coberturas);
    EncontrarIndice(playerInfo->GetVisualAtivo(T::ROUPA).value_or(""), roupas);
    EncontrarIndice(playerInfo->GetVisualAtivo(T::OCULOS).value_or(""), oculos);
  }
  // The searches above leave the index on the last kind found, so the headgear is selected again
  // to bring index, bound and kind back in step.
  TrocarSelecaoDeParte(T::COBERTURA);
}

void CustomizarZandorinho::OnDisable() {
  EstadoDaFrente::Fechar("visual");
  SubMenuPrincipal::OnDisable();
}

void CustomizarZandorinho::OnDestroy() {
  // The preview parts go with the menu (the main menu destroys it when a run starts).
  for (Ref<GameObject>* g : {&grupoDasCoberturas, &grupoDasRoupas, &grupoDosOculos})
    if (*g) Destroy(g->get());
}

// Null for a kind that has no list here; callers test for it.
std::vector<CustomizarZandorinho::Parte>* CustomizarZandorinho::Lista(T tipo) {
  switch (tipo) {
    case T::COBERTURA:
      return &coberturas;
    case T::ROUPA:
      return &roupas;
    case T::OCULOS:
      return &oculos;
    default:
      return nullptr;
  }
}

// Selects the part with code `cod` and shows it. A code that is not found falls back to index 0,
// the cheapest part once the lists are sorted.
void CustomizarZandorinho::EncontrarIndice(std::string_view cod, const std::vector<Parte>& partes) {
  // An empty list has nothing to show: the kind's slot stays as it was.
  if (partes.empty()) return;
  indiceParte = 0;
  for (size_t i = 0; i < partes.size(); ++i)
    if (partes[i] && partes[i]->codigo == cod) {
      indiceParte = static_cast<int>(i);
      break;
    }
  TrocarParte(partes[static_cast<size_t>(indiceParte)]->tipo);
}

bool CustomizarZandorinho::CoberturaOcultaOculos() const {
  return coberturaVisualizada && coberturaVisualizada->ocultarOculos;
}

void CustomizarZandorinho::TrocarParte(T tipo) {
  std::vector<Parte>* lista = Lista(tipo);
  if (!lista || lista->empty()) return;
  // The index may still belong to another kind's longer list: 7 in a list of 3 becomes 2.
  indiceParte = std::clamp(indiceParte, 0, static_cast<int>(lista->size()) - 1);
  Parte nova = (*lista)[static_cast<size_t>(indiceParte)];
  auto trocar = [&](Parte& atual, const char* slot, const std::shared_ptr<Texture>& tex) {
    // The old part is switched off only when it differs from the new one, so choosing the same
    // part again does not toggle it.
    if (atual && atual.get() != nova.get()) atual->gameObject()->SetActive(false);
    atual = nova;
    atual->gameObject()->SetActive(true);
    parteVisualizada = nova;
    if (meshDoZandorinho) meshDoZandorinho->SetTexture(slot, tex);
  };
  if (tipo == T::OCULOS) trocar(oculosVisualizado, "_OculosBlendTex", nova->texturaAO);
  if (tipo == T::ROUPA) trocar(roupaVisualizada, "_MainTex", nova->textura);
  if (tipo == T::COBERTURA) trocar(coberturaVisualizada, "_ChapeuBlendTex", nova->texturaAO);
  // Runs after every kind of swap, because `trocar` has just activated new glasses that the
  // headgear may hide, and new headgear may hide or reveal the glasses already on.
  if (oculosVisualizado) oculosVisualizado->gameObject()->SetActive(!CoberturaOcultaOculos());
  tipoDeParte = tipo;
  AtualizarEstadoDaFrente();
}

void CustomizarZandorinho::TrocarSelecaoDeParte(T tipo) {
  Utilidades::SomDeAlternarBotoes();
  if (std::vector<Parte>* lista = Lista(tipo)) {
    // The last valid index, used by the stepping methods to wrap: 5 parts give 4, an empty list
    // gives 0.
    maxIndiceParte = std::max(0, static_cast<int>(lista->size()) - 1);
    const Parte& atual = tipo == T::COBERTURA ? coberturaVisualizada
                         : tipo == T::ROUPA   ? roupaVisualizada
                                              : oculosVisualizado;
    // Looks up the part already shown for this kind, so returning to a tab resumes there instead
    // of at the first part.
    EncontrarIndice(atual ? std::string_view(atual->codigo) : std::string_view(), *lista);
  }
  // Set here as well because EncontrarIndice() returns early on an empty list, before
  // TrocarParte() can record the kind.
  tipoDeParte = tipo;
  AtualizarEstadoDaFrente();
}

void CustomizarZandorinho::ProximaParte() {
  Utilidades::SomDeAlternarBotoes();
  // Wraps past the end: with a bound of 4, index 4 goes to 0 and index 3 to 4.
  indiceParte = indiceParte + 1 > maxIndiceParte ? 0 : indiceParte + 1;
  TrocarParte(tipoDeParte);
}

void CustomizarZandorinho::ParteAnterior() {
  Utilidades::SomDeAlternarBotoes();
  // Wraps the other way: index 0 goes to the bound, for instance 4.
  indiceParte = indiceParte - 1 < 0 ? maxIndiceParte : indiceParte - 1;
  TrocarParte(tipoDeParte);
}

// Only an owned part can be worn; the choice is recorded under the part's own kind and saved at
// once.
void CustomizarZandorinho::UsarParte(VisualDoZandorinho* visual) {
  if (!visual || !playerInfo || !Possui(*visual)) return;
  Utilidades::SomDeEquipar();
  playerInfo->SetVisualAtivo(visual->codigo, visual->tipo);
  playerInfo->Salvar(false, false);
  AtualizarEstadoDaFrente();
}

bool CustomizarZandorinho::ComprarParte(VisualDoZandorinho* visual) {
  // Checked here too: a second click or a short wallet never takes coins for nothing.
  if (!visual || !playerInfo || Possui(*visual) || Moedas() < visual->preco) return false;
  Utilidades::SomDeComprar();
  playerInfo->AddVisualAdquirido(visual->codigo);
  // The clamp keeps a negative price from being passed on as a negative removal.
  playerInfo->RemoveMoedas(std::max(0, visual->preco));
  // Moedas() prefers playerStatus over playerInfo, so it reloads after the purchase and before the
  // action is worked out again.
  if (playerStatus) playerStatus->CarregarDados();
  playerInfo->Salvar(true, true);
  AtualizarEstadoDaFrente();
  return true;
}

void CustomizarZandorinho::PegarItemGratis(VisualDoZandorinho* visual) {
  // Stopping at an owned part means PegouGratis() runs once per part gained, not on each click.
  if (!visual || !playerInfo || Possui(*visual)) return;
  playerInfo->AddVisualAdquirido(visual->codigo);
  if (playerStatus) playerStatus->CarregarDados();
  playerInfo->PegouGratis();
  playerInfo->Salvar(false, false);
}

// The head groups are not children of the head, so they copy its pose every frame to follow it.
// The outfits' group is left where it was created.
void CustomizarZandorinho::Update() {
  if (!cabecaDoZandorinho) return;
  for (Ref<GameObject>* g : {&grupoDasCoberturas, &grupoDosOculos})
    if (*g) (*g)->transform()->SetPositionAndRotation(cabecaDoZandorinho->position(), cabecaDoZandorinho->rotation());
}

int CustomizarZandorinho::Moedas() const {
  return playerStatus ? playerStatus->GetMoedas() : playerInfo ? playerInfo->moedas : 0;
}

bool CustomizarZandorinho::Possui(const VisualDoZandorinho& v) const {
  return playerInfo && ContemCodigo(playerInfo->GetVisualAdquirido(), v.codigo);
}

bool CustomizarZandorinho::Vestindo(const VisualDoZandorinho& v) const {
  return playerInfo && playerInfo->GetVisualAtivo(v.tipo).value_or("") == v.codigo;
}

// Ownership is tested first, so an owned part never offers a purchase whatever its price. With 49
// coins a part costing 50 gives SEM_MOEDAS, with 50 it gives COMPRAR; a price of 0 passes the coin
// test even with an empty wallet and gives GRATIS.
CustomizarZandorinho::Acao CustomizarZandorinho::AcaoDaParte() const {
  if (!parteVisualizada) return Acao::NENHUMA;
  const VisualDoZandorinho& v = *parteVisualizada;
  if (Possui(v)) return Vestindo(v) ? Acao::VESTINDO : Acao::VESTIR;
  if (Moedas() < v.preco) return Acao::SEM_MOEDAS;
  return v.preco < 1 ? Acao::GRATIS : Acao::COMPRAR;
}

const char* CustomizarZandorinho::NomeDaAcao(Acao a) {
  switch (a) {
    case Acao::VESTINDO:
      return "wearing";
    case Acao::VESTIR:
      return "wear";
    case Acao::COMPRAR:
      return "buy";
    case Acao::GRATIS:
      return "free";
    case Acao::SEM_MOEDAS:
      return "short";
    default:
      return "";
  }
}

void CustomizarZandorinho::AtualizarEstadoDaFrente() const {
  EstadoDaFrente& e = EstadoDaFrente::Get();
  // Another screen may own the shared state at this moment; its fields are then left alone.
  if (e.screen != "visual") return;
  e.viewed = parteVisualizada ? parteVisualizada->codigo : std::string();
  e.action = NomeDaAcao(AcaoDaParte());
}

}  // namespace game
