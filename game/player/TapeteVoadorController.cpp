/*
 * Flies the carpet: it mounts the model, keeps it afloat with physics and matches its clips and
 * sound to the body. Awake obtains the model that Start then mounts, before the base class starts.
 * From then on Update handles input, clip speed and volume, while FixedUpdate supplies the lift.
 * The pular flag ties jumping to floating, since the lift is withheld while it is set.
 */
#include "game/player/TapeteVoadorController.h"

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
  // Looked up once, on the first call. The name must match a row of the table, because the result
  // is dereferenced straight away.
  static const LinhaDeTransporte& l = *TabelaDeTransportes::Por("TapeteVoadorController");
  return l;
}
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
  // A source that is already playing is left alone, so its sound does not start over.
  if (audioSrc && !audioSrc->isPlaying()) audioSrc->Play();
}

void TapeteVoadorController::Update() {
  if (controlavel) PassoDeEntrada();
  if (animacaoZando && animacaoTapete) {
    const float s = MontagemDeTransporte::VelocidadeDosClipes(rbody.get());
    (*animacaoZando)[Linha().clipMontado].speed = s;
    (*animacaoZando)[Linha().clipMontadoComIma].speed = s;
    (*animacaoTapete)[kVoando].speed = s;
  }
  // The sound grows with height: at y 1.5 the volume is 0.125, at y 6 it is 0.5.
  if (audioSrc) audioSrc->SetVolume(transform()->position().y / 12.0f);
  PlayerController::Update();
}

void TapeteVoadorController::FixedUpdate() {
  // The lift is all or nothing: full kForca at y 1.4, none at 1.5 or above, and none during a
  // jump.
  if (!rbody || pular || !(transform()->position().y < kAlturaDaForca)) return;
  rbody->AddForce({0, kForca, 0});
}

void TapeteVoadorController::Animar() {
  if (!animacaoTapete && meshTransporte) animacaoTapete = meshTransporte->GetComponent<eng::Animation>();
  if (!animacaoTapete || !AnimarCavaleiro(animacaoZando, Linha().clipMontado, Linha().clipMontadoComIma)) return;
  animacaoTapete->Play(kVoando);
}

// The ground test starts one unit below the transform, so a carpet at y 1.5 is tested from 0.5.
bool TapeteVoadorController::PodePularAgora() { return PodePular(transform()->position() - eng::Vector3{0, 1, 0}); }

void TapeteVoadorController::Pular() {
  if (!PodePularAgora()) return;
  IniciarPuloNoAr();
  TocarSomPulo();
}

void TapeteVoadorController::SetControlavel(bool vl) {
  controlavel = vl;
  // This does not look at vl, so taking control away also cuts the jump. All three resets belong
  // together: without gravity the carpet would hang, and leftover progress would carry into the
  // next jump.
  if (enabled() && pular) {
    pular = false;
    interpolacaoPulo = 0.0f;
    SetGravidade(true);
  }
}

void TapeteVoadorController::Morrer() {
  PlayerController::Morrer();
  MontagemDeTransporte::Explodir(meshTransporte.get());
}

}  // namespace game
