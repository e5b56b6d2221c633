#include "game/content/MoedasDeBoasVindas.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "game/run/GameManager.h"
#include "game/shared/ConstantesDaPista.h"

namespace game {

void MoedasDeBoasVindas::Start() {
  if (!moeda) return;
  moedas_.reserve(static_cast<size_t>(quantidade > 0 ? quantidade : 0));
  const eng::Vector3 parque(0, Pista::kParqueColetaveisY, 0);
  for (int i = 0; i < quantidade; ++i) {
    eng::GameObject* c = eng::Instantiate(moeda, parque, eng::Quaternion::identity(), transform());
    if (!c) break;
    c->SetActive(false);
    moedas_.emplace_back(c);
  }
}

bool MoedasDeBoasVindas::LugarLivre(float x) const {
  const GameManager* gm = GameManager::GetGameManager();
  if (!gm) return false;
  // A coin the track laid in this lane here already (at any height: a ramp over an obstacle).
  for (const auto& m : gm->coletaveis.moedas) {
    const eng::GameObject* c = m.get();
    if (!c || !c->activeSelf()) continue;
    const eng::Vector3 p = c->transform()->position();
    if (std::fabs(p.z - z) < 0.1f && std::fabs(p.x - x) < espaco * 0.5f) return false;
  }
  // An obstacle under or beside the place: the same cast the track's coins make, a little
  // before and after it too, so a coin never sits against an obstacle's face.
  for (float dx : {-1.5f, 0.0f, 1.5f}) {
    eng::RaycastHit hit;
    if (eng::Physics::Linecast({x + dx, 11.0f, z}, {x + dx, 1.0f, z}, hit, layersCheck, false)) return false;
  }
  return true;
}

void MoedasDeBoasVindas::Update() {
  if (pronto_) return;
  const GameManager* gm = GameManager::GetGameManager();
  if (!gm || !gm->IniciouJogo()) return;
  if (esperando_ < 0.0f) esperando_ = 0.0f;
  esperando_ += eng::Time::deltaTime;
  if (esperando_ < atrasoVerificacao) return;
  pronto_ = true;
  for (size_t i = 0; i < moedas_.size(); ++i) {
    eng::GameObject* c = moedas_[i].get();
    if (!c) continue;
    const float x = xInicial + espaco * static_cast<float>(i);
    if (!LugarLivre(x)) continue;
    c->transform()->SetPosition({x, 1.0f, z});
    c->SetActive(true);
  }
  SetEnabled(false);
}

}  // namespace game
