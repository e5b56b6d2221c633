/*
 * Pulls coins towards a target for a set time, then destroys its own object. Iniciar arms it, and
 * a coin entering the trigger starts an Atrair coroutine that moves it a step each frame. The
 * slots in objetosAtraidos mark the coins being pulled, so that one is not pulled twice. When the
 * time runs out or the stop message comes, PararDeAtrairEDestruir clears atrair: no new coin is
 * taken, while those already moving have two more seconds to arrive.
 */
#include "game/run/AtrairMoedas.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/player/FalasZandorinho.h"
#include "game/run/RunHooks.h"
#include "game/shared/Etiquetas.h"

namespace game {

void AtrairMoedas::Awake() {
  tocarSom = true;
  falasZandorinho = FalasZandorinho::GetInstance();
  objetosAtraidos.reserve(kVagas);
}

void AtrairMoedas::Iniciar(float t, eng::GameObject* _alvo, eng::GameObject* _item) {
  alvo = _alvo;
  tempo = tempoTotal = t;
  if (_item)
    if (auto* esfera = _item->GetComponent<eng::SphereCollider>()) esfera->SetRadius(kRaioDeAtracao);
  objetosAtraidos.assign(kVagas, eng::Ref<eng::GameObject>());
  indiceObjetos = 0;
  atrair = true;
}

bool AtrairMoedas::ReceiveMessage(std::string_view msg) {
  // ColetaveisDaPartida::GerarItens broadcasts this question and offers no new magnet while the
  // answer is yes.
  if (msg == RunHooks::kAtrairMoedasAtivo) return enabled() && atrair;
  if (msg == RunHooks::kPararDeAtrairEDestruir && enabled() && atrair) {
    StartCoroutine(PararDeAtrairEDestruir());
    return true;
  }
  return false;
}

void AtrairMoedas::Update() {
  if (!atrair) return;
  if (tempo > 0.0f)
    tempo -= eng::Time::deltaTime;
  else
    StartCoroutine(PararDeAtrairEDestruir());
}

void AtrairMoedas::OnTriggerEnter(eng::Collider& other) {
  if (!atrair) return;
  eng::GameObject* g = other.gameObject();
  if (!g || !g->CompareTag(Etiquetas::kMoeda)) return;
  StartCoroutine(Atrair(g));
  if (tocarSom) StartCoroutine(TocarSom());
}

bool AtrairMoedas::Atraindo(const eng::GameObject* obj) const {
  for (const auto& r : objetosAtraidos)
    if (r && r.get() == obj) return true;
  return false;
}

float AtrairMoedas::PassoDaMoeda(float coinX, float alvoX, float v, float dt) {
  // With v 10 and dt 0.02, a coin behind moves 0.4 and a coin ahead 0.1.
  return (coinX < alvoX ? 2.0f : 0.5f) * v * dt;
}

eng::Rotina AtrairMoedas::Atrair(eng::Ref<eng::GameObject> obj) {
  if (!obj || Atraindo(obj.get()) || objetosAtraidos.empty()) co_return;
  const size_t i = static_cast<size_t>(indiceObjetos);
  objetosAtraidos[i] = obj;
  // The slots form a ring: after 99 comes 0, whose old entry is overwritten even if that coin is
  // still moving.
  indiceObjetos = indiceObjetos + 1 >= static_cast<int>(objetosAtraidos.size()) ? 0 : indiceObjetos + 1;
  while (obj && obj->activeInHierarchy() && alvo) {
    eng::Rigidbody* rb = alvo->GetComponent<eng::Rigidbody>();
    const float v = rb ? rb->velocity().x : 0.0f;
    const eng::Vector3 p = obj->transform()->position(), a = alvo->transform()->position();
    // A pooled coin collected and laid on a new block within one frame is not ours any more.
    if (eng::Vector3::Distance(p, a) > kLongeDemais) break;
    const float passo = PassoDaMoeda(p.x, a.x, v, eng::Time::deltaTime);
    obj->transform()->SetPosition(eng::Vector3::MoveTowards(p, a, passo));
    co_await eng::ProximoQuadro();
  }
  // A later coin may have taken the slot after the ring wrapped, or Iniciar may have reset it, so
  // it is cleared only if it still holds this coin.
  if (i < objetosAtraidos.size() && objetosAtraidos[i].get() == obj.get()) objetosAtraidos[i] = nullptr;
}

eng::Rotina AtrairMoedas::TocarSom() {
  // Cleared before the wait, so further coins do not queue more lines; the delay is 0 to 3 whole
  // seconds.
  tocarSom = false;
  co_await eng::Esperar(static_cast<float>(eng::Random::Range(0, 4)));
  if (!falasZandorinho) falasZandorinho = FalasZandorinho::GetInstance();
  if (falasZandorinho) falasZandorinho->Falar(TipoDeFalaZandorinho::PEGANDO_MOEDAS);
}

eng::Rotina AtrairMoedas::PararDeAtrairEDestruir() {
  atrair = false;
  co_await eng::Esperar(2.0f);
  eng::Destroy(gameObject());
}

}  // namespace game
