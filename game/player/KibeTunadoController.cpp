/*
 * Runs one ride on top of the shared PlayerController, adding a nose-up tilt, flames and a change
 * of engine sound to its jumps. Update reads input, then tilts the body, then lets the base step
 * move it, so the tilt uses the jump progress of the previous frame. Start has to mount the model
 * before calling the base Start, which sends that model a message.
 */
#include "game/player/KibeTunadoController.h"

#include <cmath>

#include "engine/animation/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/TrailRenderer.h"
#include "game/player/MontagemDeTransporte.h"
#include "game/player/PlayerStatus.h"
#include "game/player/TabelaDeTransportes.h"

namespace game {

namespace {
// This ride's row of the ride table (its rider clips).
const LinhaDeTransporte& Linha() {
  static const LinhaDeTransporte& l = *TabelaDeTransportes::Por("KibeTunadoController");
  return l;
}
// Values follow the field order of DadosDeMontagem; the lone 0.0f is the radius and keeps the
// capsule's own. The factor 1.65 advances a lane change by 2 * 1.65 = 3.3 per second, about 0.3 s
// in all.
const DadosDeMontagem kKibe{
    1.65f,  {-0.13f, -0.47f, 0.0f}, 1.85f, 0.0f, 0.35f, {0.02f, -0.78f}, "Audio/Transportes/AE004_quibe_mudando_faixa",
    nullptr};

eng::TrailRenderer* Chama(eng::GameObject* modelo, const char* nome) {
  eng::Transform* t = MontagemDeTransporte::Parte(modelo, nome);
  return t ? t->gameObject()->GetComponent<eng::TrailRenderer>() : nullptr;
}

// Signed angle in (-180, 180].
float Assinado(float graus) {
  // fmod leaves less than one full turn, and one correction brings it into range: 350 becomes -10,
  // so a blend to 0 takes the short way.
  graus = std::fmod(graus, 360.0f);
  if (graus > 180.0f) graus -= 360.0f;
  if (graus <= -180.0f) graus += 360.0f;
  return graus;
}
}  // namespace

void KibeTunadoController::Awake() {
  modeloDoTransporte = MontagemDeTransporte::Modelo("KibeTunadoController", kModelo);
  // The jump ends at progress 1.25: with the base velPulo of 3, about 0.33 s of rise and 0.08 s of
  // hover.
  delayFlutuando = 0.25f;
}

void KibeTunadoController::Start() {
  MontagemDeTransporte::Montar(*this, kKibe, modeloDoTransporte);
  eng::GameObject* m = meshTransporte.get();
  fogo1 = Chama(m, "fogo1");
  fogo2 = Chama(m, "fogo2");
  if (eng::Transform* e = MontagemDeTransporte::Parte(m, MontagemDeTransporte::kExplosao)) explosao = e->gameObject();
  baseOffset = {0, -1.6f, 0};
  PlayerController::Start();
  if (m) audioSrc = m->GetComponent<eng::AudioSource>();
  if (audioSrc) {
    audioSrc->SetVolume(0.5f);
    audioSrc->SetPitch(0.9f);
    if (!audioSrc->isPlaying()) audioSrc->Play();
  }
  transform()->SetRotation(eng::Quaternion::identity());
  if (rbody) rbody->MoveRotation(eng::Quaternion::identity());
}

void KibeTunadoController::SetAnguloZ(float graus) {
  const eng::Vector3 e = transform()->eulerAngles();
  const eng::Quaternion q = eng::Quaternion::Euler(e.x, e.y, graus);
  transform()->SetRotation(q);
  if (rbody) rbody->MoveRotation(q);
}

void KibeTunadoController::Inclinar() {
  // A lane change holds the body level but leaves empinar set, so an unfinished tilt resumes
  // afterwards.
  if (!empinar || mudarFaixa) {
    SetAnguloZ(0.0f);
    return;
  }
  const float atual = Assinado(transform()->eulerAngles().z);
  if (pular && interpolacaoPulo < 1.0f) {
    // The angle is read back each frame, so the blend compounds: at 20 degrees and progress 0.5
    // the next angle is 30.
    SetAnguloZ(eng::Mathf::Lerp(atual, kAnguloEmpinado, interpolacaoPulo));
    return;
  }
  // From the hover on, this counts seconds; past 1 the tilt is dropped and the next call sets
  // exactly 0.
  endireitar += eng::Time::deltaTime;
  if (endireitar > 1.0f) {
    empinar = false;
    endireitar = 0.0f;
    return;
  }
  SetAnguloZ(eng::Mathf::Lerp(atual, 0.0f, endireitar));
}

void KibeTunadoController::Update() {
  if (controlavel) PassoDeEntrada();
  if (animacaoZando) {
    const float s = MontagemDeTransporte::VelocidadeDosClipes(rbody.get());
    (*animacaoZando)[Linha().clipMontado].speed = s;
    (*animacaoZando)[Linha().clipMontadoComIma].speed = s;
  }
  Inclinar();
  PlayerController::Update();
}

void KibeTunadoController::Animar() { AnimarCavaleiro(animacaoZando, Linha().clipMontado, Linha().clipMontadoComIma); }

bool KibeTunadoController::PodePularAgora() {
  // Without a rigidbody the ray alone decides; with one, rising at 0.1 or faster refuses the jump.
  return PodePular(transform()->position()) && !(rbody && !(rbody->velocity().y < 0.1f));
}

void KibeTunadoController::Pular() {
  if (!PodePularAgora()) return;
  IniciarPuloNoAr();
  empinar = true;
  endireitar = 0.0f;
  StartCoroutine(LiberarFogo(), "LiberarFogo");
}

eng::Rotina KibeTunadoController::LiberarFogo() {
  if (fogo1) fogo1->emitting = true;
  if (fogo2) fogo2->emitting = true;
  if (audioSrc) {
    audioSrc->SetVolume(1.0f);
    audioSrc->SetPitch(0.75f);
  }
  co_await eng::Esperar(0.5f);
  DesligarFogo();
}

void KibeTunadoController::DesligarFogo() {
  if (fogo1) fogo1->emitting = false;
  if (fogo2) fogo2->emitting = false;
  if (audioSrc) {
    // Same idle values as in Start; change both together.
    audioSrc->SetVolume(0.5f);
    audioSrc->SetPitch(0.9f);
  }
}

void KibeTunadoController::Morrer() {
  PlayerController::Morrer();
  empinar = false;
  SetAnguloZ(0.0f);
  // The explosion stays where the kibbeh was, and is heard there.
  if (explosao) MontagemDeTransporte::Explodir(meshTransporte.get());
  // Explodir has detached the effect, so a second Morrer must not ask for it again.
  explosao = {};
}

}  // namespace game
