/*
 * Turns the part codes stored in the profile into what the character wears. CarregarVisual removes
 * the old models, then Vestir finds each part by its code and either sets a texture on the body or
 * hangs a model under the head. The cobertura and oculos references hold the models now worn, and
 * the show and hide methods work on them. Glasses depend on the headgear, so their visibility is
 * settled after both are in place.
 */
#include "game/player/PlayerVisual.h"

#include "engine/backend/Report.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "game/player/GuardaRoupa.h"
#include "game/player/VisualDoZandorinho.h"
#include "game/progression/PlayerInfo.h"

namespace game {

using namespace eng;

namespace {

// Takes the old part off the head at once (the destroy itself waits for the frame's end), so
// dressing twice in one frame never leaves two parts of a kind on the head.
void Tirar(Ref<GameObject>& g) {
  // An empty reference is fine: there is nothing to take off. The reset at the end leaves it empty
  // for the next part.
  if (!g) return;
  GameObject* o = g.get();
  o->SetActive(false);
  o->transform()->SetParent(nullptr, false);
  Destroy(o);
  g.Reset();
}

VisualDoZandorinho* Registro(const Ref<GameObject>& g) { return g ? g->GetComponent<VisualDoZandorinho>() : nullptr; }

}  // namespace

PlayerVisual* PlayerVisual::GetInstance() { return instancia.get(); }

void PlayerVisual::Awake() {
  instancia.Reset(this);
  PlayerInfo::GetPlayerInfo().SetPlayerVisual(this);
}

void PlayerVisual::Start() { CarregarVisual(); }

void PlayerVisual::OnDestroy() {
  // A newer instance may have taken the slot in its Awake, and it must not be cleared by the old
  // one going away.
  if (instancia.get() == this) instancia.Reset();
  if (PlayerInfo::Existe()) PlayerInfo::GetPlayerInfo().SetPlayerVisual<PlayerVisual>(nullptr);
}

// Returns the new model, or null when the part is only a texture, when no prefab carries the code,
// or when there is no head to hang it on.
GameObject* PlayerVisual::Vestir(const char* pasta, const std::string& codigo, const char* slot) {
  for (const Prefab* p : Resources::LoadAllPrefabs(pasta)) {
    const DadosDaParte* d = GuardaRoupa::DadosDe(p);
    if (!d || d->codigo != codigo) continue;
    if (d->tipo == TipoDeParteZandorinho::ROUPA) {
      if (mesh) mesh->SetTexture(slot, d->textura.empty() ? nullptr : Texture::Load(d->textura));
      return nullptr;
    }
    if (!cabeca) return nullptr;
    GameObject* g = Instantiate(p, cabeca->position(), cabeca->rotation(), cabeca.get());
    // The offsets are relative to the head joint, so they are set after the model has been
    // parented to it.
    g->transform()->SetLocalPosition(d->posicao);
    g->transform()->SetLocalEulerAngles(d->rotacao);
    if (mesh) mesh->SetTexture(slot, d->texturaAO.empty() ? nullptr : Texture::Load(d->texturaAO));
    return g;
  }
  return nullptr;
}

void PlayerVisual::CarregarVisual() {
  Tirar(cobertura);
  Tirar(oculos);
  PlayerInfo& pi = PlayerInfo::GetPlayerInfo();
  // Comes before the Vestir calls, which ask GuardaRoupa for each prefab's data.
  GuardaRoupa::Registrar();
  cobertura.Reset(Vestir(GuardaRoupa::kCoberturas, pi.GetVisualAtivo(TipoDeParteZandorinho::COBERTURA).value_or(""),
                         "_ChapeuBlendTex"));
  Vestir(GuardaRoupa::kRoupas, pi.GetVisualAtivo(TipoDeParteZandorinho::ROUPA).value_or(""), "_MainTex");
  oculos.Reset(
      Vestir(GuardaRoupa::kOculos, pi.GetVisualAtivo(TipoDeParteZandorinho::OCULOS).value_or(""), "_OculosBlendTex"));
  // Needs both references filled, so it comes last.
  VerificarSeOcultaOculos();
}

void PlayerVisual::VerificarSeOcultaOculos() {
  // Without glasses on there is nothing to show or hide.
  if (!oculos) return;
  // Without headgear the glasses keep their present state.
  if (VisualDoZandorinho* v = Registro(cobertura)) oculos->SetActive(!v->ocultarOculos);
}

void PlayerVisual::Desativar() {
  if (cobertura) cobertura->SetActive(false);
  if (oculos) oculos->SetActive(false);
}

void PlayerVisual::Ativar() {
  if (cobertura) cobertura->SetActive(true);
  if (oculos) {
    // Switched on first because the check below changes nothing when no headgear is worn; with
    // headgear that hides glasses, it switches them off again.
    oculos->SetActive(true);
    VerificarSeOcultaOculos();
  }
}

// Looks at the parents too, so glasses on a hidden character do not count as visible.
bool PlayerVisual::OculosVisiveis() const { return oculos && oculos->activeInHierarchy(); }

void PlayerVisual::Registrar() {
  Report::AddSection("visual", [] {
    nlohmann::ordered_json j;
    // Looked up each time the section is built, so the report follows the profile and the
    // character of that moment.
    const bool existe = PlayerInfo::Existe();
    auto codigo = [&](TipoDeParteZandorinho t) {
      return existe ? PlayerInfo::GetPlayerInfo().GetVisualAtivo(t).value_or("") : std::string();
    };
    j["c"] = codigo(TipoDeParteZandorinho::COBERTURA);
    j["r"] = codigo(TipoDeParteZandorinho::ROUPA);
    j["oc"] = codigo(TipoDeParteZandorinho::OCULOS);
    PlayerVisual* pv = GetInstance();
    // What the character shows, not only what the profile says.
    j["worn_c"] =
        pv && pv->cobertura ? nlohmann::ordered_json(Registro(pv->cobertura)->codigo) : nlohmann::ordered_json();
    // Null means nothing is worn, while the profile codes above use an empty string for that.
    j["worn_oc"] = pv && pv->oculos ? nlohmann::ordered_json(Registro(pv->oculos)->codigo) : nlohmann::ordered_json();
    j["glasses_visible"] = pv ? pv->OculosVisiveis() : false;
    return j;
  });
}

}  // namespace game
