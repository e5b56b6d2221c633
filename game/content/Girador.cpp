#include "game/content/Girador.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

using namespace eng;

void Girador::Update() {
  Transform* t = alvo.get();
  if (!t || (usarCondicao && !enquantoExistir)) return;
  // The spin is only seen: a headless check of a replay leaves it out.
  if (eng::Engine::Get().onlySimulating()) return;
  if (!iniciado_) {
    iniciado_ = true;
    yBase_ = t->localPosition().y;
    // Start every copy at its own angle so a trail of coins does not turn in lockstep.
    angulo_ = std::fmod(transform()->position().x * 23.0f, 360.0f);
  }
  angulo_ = std::fmod(angulo_ + grausPorSegundo * Time::deltaTime, 360.0f);
  Vector3 p = t->localPosition();
  if (amplitude > 0.0f) {
    fase_ = std::fmod(fase_ + frequencia * Time::deltaTime, 1.0f);
    p.y = yBase_ + amplitude * std::sin(fase_ * 2.0f * Mathf::PI);
  }
  t->SetLocalPose(p, girar ? Quaternion::AngleAxis(angulo_, Vector3::up()) : t->localRotation(), t->localScale());
}

}  // namespace game
