/*
 * Drives the flying skateboard as a PlayerController: Awake picks the model, Start mounts it, and
 * the two update methods handle input and hovering. Height is kept by physics, with an upward
 * force below one level and a stop to vertical speed above another. Rider clips come from this
 * ride's table row.
 */
#include "game/player/SkateVoadorController.h"

#include "engine/animation/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "game/player/MontagemDeTransporte.h"
#include "game/player/PlayerStatus.h"
#include "game/player/TabelaDeTransportes.h"

namespace game {

namespace {
// This ride's row of the ride table (its rider clips).
const LinhaDeTransporte& Linha() {
  // Looked up once and then kept. The row is dereferenced unchecked, so the table must hold this
  // name.
  static const LinhaDeTransporte& l = *TabelaDeTransportes::Por("SkateVoadorController");
  return l;
}
const DadosDeMontagem kSkate{1.7f,
                             {0.16f, -0.18f, 0.0f},
                             1.75f,
                             0.26f,
                             0.0f,
                             {0.0f, -1.0f},
                             "Audio/Transportes/AE006_hoverboard_mudando_faixa",
                             "Audio/Transportes/AE007_hoverboard_pulando"};
}  // namespace

void SkateVoadorController::Awake() {
  modelo_ = MontagemDeTransporte::Modelo("SkateVoadorController", kModelo);
  yDestino = 4.8f;
  delayFlutuando = 0.0f;
}

void SkateVoadorController::Start() {
  MontagemDeTransporte::Montar(*this, kSkate, modelo_);
  if (meshTransporte)
    if (auto* a = meshTransporte->GetComponent<eng::Animation>()) a->Stop();
  baseOffset = {0, 0, 0};
  PlayerController::Start();
  // The board's hum, steady while it is ridden (silent on show in the ride menu).
  if (meshTransporte)
    if (auto* src = meshTransporte->GetComponent<eng::AudioSource>(); src && !src->isPlaying()) {
      src->SetVolume(0.35f);
      src->Play();
    }
}

void SkateVoadorController::Update() {
  // Input is read only while the rider has control, but the clips and the base update go on.
  if (controlavel) PassoDeEntrada();
  if (animacaoZando) {
    // Both clips get the speed, so picking up or losing the magnet does not change the pace.
    const float s = MontagemDeTransporte::VelocidadeDosClipes(rbody.get());
    (*animacaoZando)[Linha().clipMontado].speed = s;
    (*animacaoZando)[Linha().clipMontadoComIma].speed = s;
  }
  PlayerController::Update();
}

void SkateVoadorController::FixedUpdate() {
  if (!rbody) return;
  const float y = transform()->position().y;
  // No lift is added while pular is set.
  if (!pular && y < kAlturaDaForca) rbody->AddForce({0, kForca, 0});
  if (y > kTeto) {
    eng::Vector3 v = rbody->velocity();
    // Only the climb is cut; speed along x and z stays.
    v.y = 0.0f;
    rbody->SetVelocity(v);
  }
}

void SkateVoadorController::Animar() { AnimarCavaleiro(animacaoZando, Linha().clipMontado, Linha().clipMontadoComIma); }

bool SkateVoadorController::PodePularAgora() { return PodePular(transform()->position(), 2.0f); }

void SkateVoadorController::Pular() {
  // A refused jump makes no sound either.
  if (!PodePularAgora()) return;
  IniciarPuloNoAr();
  TocarSomPulo();
}

void SkateVoadorController::Morrer() {
  // PlayerStatus calls this before it destroys the controller, while the board's model can still
  // be blown up.
  PlayerController::Morrer();
  MontagemDeTransporte::Explodir(meshTransporte.get());
}

}  // namespace game
