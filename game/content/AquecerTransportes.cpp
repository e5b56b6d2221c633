#include "game/content/AquecerTransportes.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "game/player/MontagemDeTransporte.h"
#include "game/progression/Transporte.h"
#include "game/run/GameManager.h"

namespace game {

void AquecerTransportes::Start() {
  modelos_ = eng::Resources::LoadAllPrefabs(Transporte::kPastaModelos);
  eng::GameObject* o = eng::GameObject::Create("OficinaDeTransportes");
  o->SetActive(false);
  oficina_ = o;
}

void AquecerTransportes::Update() {
  const GameManager* gm = GameManager::GetGameManager();
  if (terminou_ || !gm || !gm->IniciouJogo()) return;
  esperando_ += eng::Time::deltaTime;
  if (esperando_ < atraso) return;
  if (proximo_ >= modelos_.size() || !oficina_) {
    terminou_ = true;
    SetEnabled(false);
    return;
  }
  // A model brings its sounds: they are decoded before the next one is built (waited for, not
  // polled, so the frame each model is built in never depends on the decoding threads' pace).
  eng::AudioClip::FinishRunningDecodes();
  const eng::Prefab* p = modelos_[proximo_++];
  if (!p) return;
  eng::GameObject* m = eng::Instantiate(p, {0, -300.0f, 0}, eng::Quaternion::identity(), oficina_->transform());
  if (m) MontagemDeTransporte::Guardar(p, m);
}

}  // namespace game
