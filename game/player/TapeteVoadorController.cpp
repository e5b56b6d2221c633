/*
 * Runs the flying carpet ride on top of PlayerController. Start mounts the model fetched in Awake
 * and starts its sound, while Animar finds the carpet's own animation the first time it is needed.
 * Update matches the rider's and carpet's clips to one speed and ties the volume to height;
 * FixedUpdate supplies the lift.
 */
#include "game/player/TapeteVoadorController.h"

#include "engine/animation/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "game/player/MontagemDeTransporte.h"
#include "game/player/PlayerStatus.h"

namespace game {

namespace {
// Filled by position, so the order must follow the fields of DadosDeMontagem.
const DadosDeMontagem kTapete{1.3f,
                              {0.0f, -0.26f, 0.0f},
                              1.78f,
                              0.0f,
                              0.1f,
                              {0.0f, -1.0f},
                              "Audio/Transportes/AE012_tapete_mudando_faixa",
                              "Audio/Transportes/AE013_tapete_pulando"};
constexpr const char* kVoando = "voando";
}  // namespace

void TapeteVoadorController::Awake() { modelo_ = MontagemDeTransporte::Modelo("TapeteVoadorController", kModelo); }

void TapeteVoadorController::Start() {
  MontagemDeTransporte::Montar(*this, kTapete, modelo_);
  PlayerController::Start();
  if (meshTransporte) audioSrc = meshTransporte->GetComponent<eng::AudioSource>();
  if (audioSrc && !audioSrc->isPlaying()) audioSrc->Play();
}

void TapeteVoadorController::Update() {
  if (controlavel) PassoDeEntrada();
  // The carpet's animation is found in Animar, not in Start, so until that has happened no clip
  // speed is changed here.
  if (animacaoZando && animacaoTapete) {
    const float s = MontagemDeTransporte::VelocidadeDosClipes(rbody.get());
    (*animacaoZando)["no_tapete"].speed = s;
    (*animacaoZando)["no_tapete_com_ima"].speed = s;
    (*animacaoTapete)[kVoando].speed = s;
  }
  // Louder with height: y = 1.5 gives 0.125 and y = 3 gives 0.25.
  if (audioSrc) audioSrc->SetVolume(transform()->position().y / 12.0f);
  PlayerController::Update();
}

void TapeteVoadorController::FixedUpdate() {
  // Written as a negated "less than", so a height that is not a number also adds no force.
  if (!rbody || pular || !(transform()->position().y < kAlturaDaForca)) return;
  rbody->AddForce({0, kForca, 0});
}

void TapeteVoadorController::Animar() {
  if (!animacaoTapete && meshTransporte) animacaoTapete = meshTransporte->GetComponent<eng::Animation>();
  // The carpet waves only if the rider's clip was accepted, which keeps the two animations
  // together.
  if (!animacaoTapete || !AnimarCavaleiro(animacaoZando, "no_tapete", "no_tapete_com_ima")) return;
  animacaoTapete->Play(kVoando);
}

// Tests from a point one unit below the carpet's position.
bool TapeteVoadorController::PodePularAgora() { return PodePular(transform()->position() - eng::Vector3{0, 1, 0}); }

void TapeteVoadorController::Pular() {
  if (!PodePularAgora()) return;
  IniciarPuloNoAr();
  TocarSomPulo();
}

void TapeteVoadorController::SetControlavel(bool vl) {
  controlavel = vl;
  // The test does not look at vl, so taking control away ends a jump as well. A disabled component
  // only stores the flag.
  if (enabled() && pular) {
    pular = false;
    // Jump progress goes back to zero together with the flag, so the next jump does not begin
    // partway through.
    interpolacaoPulo = 0.0f;
    SetGravidade(true);
  }
}

void TapeteVoadorController::Morrer() {
  PlayerController::Morrer();
  MontagemDeTransporte::Explodir(meshTransporte.get());
}

}  // namespace game
