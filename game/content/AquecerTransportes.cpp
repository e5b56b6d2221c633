#include "game/content/AquecerTransportes.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "game/progression/Transporte.h"
#include "game/run/GameManager.h"

namespace game {

void AquecerTransportes::Start() {
  modelos_ = eng::Resources::LoadAllPrefabs(Transporte::kPastaModelos);
  // The rides' own sounds (lane change, jump) are decoded now too, not as he mounts.
  std::error_code erro;
  for (const auto& e : std::filesystem::directory_iterator(eng::Resources::DataDir() / kPastaSons, erro))
    if (e.path().extension() == ".ogg") sons_.push_back(std::string(kPastaSons) + "/" + e.path().stem().string());
  std::sort(sons_.begin(), sons_.end());
  eng::GameObject* o = eng::GameObject::Create("OficinaDeTransportes");
  o->SetActive(false);
  oficina_ = o;
}

void AquecerTransportes::Update() {
  const GameManager* gm = GameManager::GetGameManager();
  if (terminou_ || !gm || !gm->IniciouJogo()) return;
  esperando_ += eng::Time::deltaTime;
  if (esperando_ < atraso) return;
  if (proximoSom_ < sons_.size()) {
    (void)eng::AudioClip::Load(sons_[proximoSom_++]);
    return;
  }
  if (proximo_ >= modelos_.size() || !oficina_) {
    terminou_ = true;
    if (oficina_) eng::Destroy(oficina_.get());
    SetEnabled(false);
    return;
  }
  const eng::Prefab* p = modelos_[proximo_++];
  if (!p) return;
  eng::GameObject* m = eng::Instantiate(p, {0, -300.0f, 0}, eng::Quaternion::identity(), oficina_->transform());
  if (m) eng::Destroy(m);
}

}  // namespace game
