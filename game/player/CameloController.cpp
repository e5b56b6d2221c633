/*
 * Runs the camel ride on top of PlayerController: it mounts the model, moves the rider onto the
 * saddle joint and keeps both animations in step. Start saves the rider's old parent and local
 * position before moving him, and DevolverPersonagem uses them to put him back on death or
 * removal. A jump swaps both running clips for jump clips, and a landing collision calls Animar to
 * start the run again.
 */
#include "game/player/CameloController.h"

#include "engine/animation/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/player/MontagemDeTransporte.h"
#include "game/player/PlayerStatus.h"
#include "game/player/TabelaDeTransportes.h"

namespace game {

namespace {
// This ride's row of the ride table (its rider clips).
const LinhaDeTransporte& Linha() {
  static const LinhaDeTransporte& l = *TabelaDeTransportes::Por("CameloController");
  return l;
}
const DadosDeMontagem kCamelo{1.15f,
                              {0.16f, -1.2f, 0.0f},
                              2.6f,
                              0.0f,
                              1.45f,
                              {0.4f, -2.5f},
                              "Audio/Transportes/AE008_camelo_mudando_faixa",
                              "Audio/Transportes/AE009_camelo_pulando"};
constexpr const char* kCorrendo = "correndo";
}  // namespace

void CameloController::Awake() {
  camelo = MontagemDeTransporte::Modelo("CameloController", kModelo);
  yDestino = 6.0f;
  delayFlutuando = 0.2f;
}

void CameloController::Start() {
  MontagemDeTransporte::Montar(*this, kCamelo, camelo);
  // Ground tests start 1.6 below the transform: at y = 2.0 the jump and landing checks probe from
  // y = 0.4.
  baseOffset = {0, -1.6f, 0};
  PlayerController::Start();
  // The saddle joint of this camel's own model: the rider sits on it.
  eng::Transform* sela = MontagemDeTransporte::Parte(meshTransporte.get(), kJuntaSela);
  if (sela && meshPersonagem) {
    eng::Transform* m = meshPersonagem->transform();
    // Parent and local position must be saved before SetParent, which replaces them.
    meshPersonagemLocalPosIni = m->localPosition();
    parentNormal = m->parent();
    m->SetParent(sela, true);
    m->SetPosition(m->position() + eng::Vector3{0, 0.1f, 0});
    alterouParent = true;
  }
}

void CameloController::Update() {
  if (controlavel) PassoDeEntrada();
  if (animacaoZando && animacaoCamelo) {
    // One speed drives the rider's two clips and the camel's, so his movement stays in time with
    // its steps.
    const float s = MontagemDeTransporte::VelocidadeDosClipes(rbody.get());
    (*animacaoZando)[Linha().clipMontado].speed = s;
    (*animacaoZando)[Linha().clipMontadoComIma].speed = s;
    (*animacaoCamelo)[kCorrendo].speed = s;
  }
  PlayerController::Update();
}

void CameloController::Animar() {
  if (!animacaoCamelo && meshTransporte) animacaoCamelo = meshTransporte->GetComponent<eng::Animation>();
  if (!animacaoCamelo || !AnimarCavaleiro(animacaoZando, Linha().clipMontado, Linha().clipMontadoComIma)) return;
  animacaoCamelo->Play(kCorrendo);
}

bool CameloController::PodePularAgora() { return PodePular(transform()->position() + baseOffset); }

void CameloController::Pular() {
  if (!PodePularAgora()) return;
  if (animacaoCamelo) animacaoCamelo->CrossFade("pulo", 0.3f);
  if (animacaoZando) animacaoZando->CrossFade("no_camelo_pulando", 0.3f);
  IniciarPuloNoAr();
  TocarSomPulo();
}

void CameloController::OnCollisionEnter(const eng::Collision& c) {
  // Only the first contact counts, and its normal must point upwards: a wall with normal y = 0 is
  // no landing.
  if (!controlavel || !meshPersonagem || c.contacts.empty() || !(c.contacts[0].normal.y > 0.0f)) return;
  // While the run clip is already playing there is no jump to end, so it is not restarted.
  if (animacaoCamelo && animacaoCamelo->IsPlaying(kCorrendo)) return;
  if (NoChao(transform()->position() + baseOffset)) Animar();
}

void CameloController::DevolverPersonagem() {
  // Morrer and OnDestroy both come here; the flag lets the first call restore the rider and turns
  // the second into a no-op.
  if (!alterouParent) return;
  alterouParent = false;
  if (!meshPersonagem) return;
  eng::Transform* m = meshPersonagem->transform();
  m->SetParent(parentNormal ? parentNormal.get() : transform(), false);
  m->SetLocalPosition(meshPersonagemLocalPosIni);
  m->SetRotation(eng::Quaternion::Euler(0.0f, 90.0f, 0.0f));  // facing the run, as on foot
}

void CameloController::Morrer() {
  PlayerController::Morrer();
  // The rider must leave the saddle before Explodir gets the model, since he is parented to one of
  // its joints.
  DevolverPersonagem();
  MontagemDeTransporte::Explodir(meshTransporte.get());
}

void CameloController::OnDestroy() {
  DevolverPersonagem();
  PlayerController::OnDestroy();
}

}  // namespace game
