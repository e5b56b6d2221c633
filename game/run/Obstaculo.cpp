/*
 * Takes an obstacle through a repeating cycle of activation, damage and deactivation in which the
 * object itself is kept. Start parks it inactive; whoever places it activates it again, and
 * OnEnable then restores it and starts DefinirZ to pick a lane. A hit through Colidiu or enough
 * damage through AddDano leads to Destruir, which ends in Desativar, so the next activation can
 * begin the cycle again.
 */
#include "game/run/Obstaculo.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "game/shared/ConstantesDaPista.h"

namespace game {

void Obstaculo::SetUltimoObstaculoColidido(eng::GameObject* o) { ultimoObstaculoColidido = o; }

float Obstaculo::SortearZ(TipoObstaculo t) {
  switch (t) {
    case TipoObstaculo::UM_SLOT:
      return Pista::kFaixas[eng::Random::Range(0, 3)];
    case TipoObstaculo::DOIS_SLOTS:
      // Range leaves out its upper bound, so a two-slot obstacle gets lane index 0 or 1, never the
      // index 2 a one-slot obstacle can draw.
      return Pista::kFaixas[eng::Random::Range(0, 2)];
    case TipoObstaculo::TRES_SLOTS:
      break;
  }
  return 0.0f;
}

void Obstaculo::Start() {
  inicializado = true;
  gameObject()->SetActive(false);
  resistenciaMaxima = resistencia;
}

void Obstaculo::OnEnable() {
  // The first activation comes before Start, when resistenciaMaxima does not yet hold the authored
  // resistance, so there is nothing to restore.
  if (inicializado) {
    for (const auto& comp : gameObject()->components())
      if (auto* c = dynamic_cast<eng::Collider*>(comp.get())) {
        c->SetEnabled(true);
        c->SetIsTrigger(false);
      }
    if (ultimoObstaculoColidido == gameObject()) ultimoObstaculoColidido = nullptr;
    if (sombra) sombra->SetActive(true);
    resistencia = resistenciaMaxima;
  }
  colidiu = false;
  StartCoroutine(DefinirZ(), "DefinirZ");
}

eng::Rotina Obstaculo::DefinirZ() {
  co_await eng::ProximoQuadro();
  eng::Vector3 p = transform()->position();
  transform()->SetPosition({p.x, p.y, SortearZ(tipo)});
}

eng::Transform* Obstaculo::GetSlotDeItem(float z) const {
  for (const auto& s : slotItens)
    if (s && std::fabs(s->position().z - z) < 1e-4f) return s.get();
  return nullptr;
}

float Obstaculo::GetYSlots() const {
  for (const auto& s : slotItens)
    if (s) return s->position().y;
  return 5.0f;
}

void Obstaculo::AddDano(int vl) {
  resistencia -= vl;
  // With resistencia 3, hits of 1 leave 2, then 1, then 0, and the third one breaks it.
  if (resistencia <= 0) Destruir();
}

bool Obstaculo::Colidiu() {
  if (colidiu) return false;
  // Set before Destruir, so further contacts return false until OnEnable clears it.
  colidiu = true;
  SetUltimoObstaculoColidido(gameObject());
  Destruir();
  return true;
}

void Obstaculo::Destruir() {
  for (const auto& comp : gameObject()->components())
    if (auto* c = dynamic_cast<eng::Collider*>(comp.get())) c->SetEnabled(false);
  const eng::Vector3 p = transform()->position();
  if (particulas) {
    if (eng::GameObject* fx = eng::Instantiate(particulas, p + offsetParticulas, eng::Quaternion::identity()))
      fx->SetActive(true);
  }
  if (sombra) sombra->SetActive(false);
  if (modeloDestruido) {
    if (modeloInstanciado) eng::Destroy(modeloInstanciado.get());
    modeloInstanciado = eng::Instantiate(modeloDestruido, p, transform()->rotation());
  }
  if (audioSrc && audioSrc->clip()) eng::AudioSource::PlayClipAtPoint(audioSrc->clip(), p, 1.0f);
  Desativar();
}

void Obstaculo::Desativar() { gameObject()->SetActive(false); }

}  // namespace game
