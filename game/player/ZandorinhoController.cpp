/*
 * Runs the character on foot, choosing clips from what the body is doing and gating moves on the
 * morreu flag. Update reads the input and starts a side-jump coroutine, which hands back to the
 * run clip through Animar. A jump leaves the run clip, and OnCollisionEnter brings it back on
 * landing. Morrer sets morreu, which stops updates, jumps and run clips until SetControlavel
 * clears it.
 */
#include "game/player/ZandorinhoController.h"

#include <cmath>

#include "engine/animation/Animation.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/player/FalasZandorinho.h"
#include "game/player/PlayerStatus.h"
#include "game/shared/ConstantesDaPista.h"

namespace game {

namespace {
constexpr const char* kCorrendo = "correndo";
constexpr const char* kCorrendoComIma = "correndo_com_ima";
constexpr float kVelocidadeDoClipe = 40.0f;  // body x speed at which the run clip plays at 1x
}  // namespace

void ZandorinhoController::SetControlavel(bool vl) {
  controlavel = vl;
  // Control is what ends the dead state, whichever value vl has, but only on an enabled component.
  // A disabled one keeps morreu set.
  if (morreu && enabled()) {
    morreu = false;
    pular = false;
  }
}

void ZandorinhoController::Start() {
  transform()->SetRotation(eng::Quaternion::identity());
  multiplicadorEvasao = 1.0f;
  if (eng::CapsuleCollider* cap = gameObject()->GetComponent<eng::CapsuleCollider>()) {
    cap->SetCenter({Pista::kCentroCapsula[0], Pista::kCentroCapsula[1], Pista::kCentroCapsula[2]});
    cap->SetRadius(Pista::kRaioCapsula);
    cap->SetHeight(Pista::kAlturaCapsula);
  }
  falasZandorinho = gameObject();
  pular = false;
  somMudarFaixa = eng::AudioClip::Load("Audio/Mudar_Faixa");
  PlayerController::Start();
}

// False until Animar has found the Animation, so no side-jump clip can start before that.
bool ZandorinhoController::CorrendoTocando() const {
  return animacao && (animacao->IsPlaying(kCorrendo) || animacao->IsPlaying(kCorrendoComIma));
}

void ZandorinhoController::CrossFade(const char* clip, float tempo) {
  if (animacao) animacao->CrossFade(clip, tempo);
}

void ZandorinhoController::Update() {
  if (morreu) return;
  if (controlavel) {
    const InputMovimentacao in = PassoDeEntrada(!rebateu);
    // The side clip starts only out of the run clip, so a lane change in mid-somersault keeps the
    // jump animation.
    if (CorrendoTocando()) {
      if (in == InputMovimentacao::DIREITA) StartCoroutine(AnimSaltoDireita());
      if (in == InputMovimentacao::ESQUERDA) StartCoroutine(AnimSaltoEsquerda());
    }
  }
  if (CorrendoTocando() && rbody) {
    // Clip speed follows the forward speed: 20 gives half pace, 40 normal pace. Both run clips are
    // set, so gaining or losing the magnet does not change the stride.
    const float s = rbody->velocity().x / kVelocidadeDoClipe;
    (*animacao)[kCorrendo].speed = s;
    (*animacao)[kCorrendoComIma].speed = s;
  }
  PlayerController::Update();
}

void ZandorinhoController::Pular() {
  if (morreu || !PodePular(PosicaoCorpo())) return;
  // Being near the ground is not enough: a body still rising or falling at 0.1 or more may not
  // jump yet. Both checks come before any state changes, so a refused press leaves gravity and
  // yInicial untouched.
  if (rbody && std::fabs(rbody->velocity().y) >= 0.1f) return;
  pular = true;
  SetGravidade(false);
  yInicial = PosicaoCorpo().y;
  AnimacaoPulo();
  FalasZandorinho::Pedir(gameObject(), ModoDeFala::Educado, TipoDeFalaZandorinho::PULAR);
}

void ZandorinhoController::Animar() { StartCoroutine(Animar(false)); }

eng::Rotina ZandorinhoController::Animar(bool /*naFila*/) {
  if (morreu) co_return;
  if (!animacao && meshPersonagem) animacao = meshPersonagem->GetComponent<eng::Animation>();
  // In the air the request is dropped, leaving the jump clip alone; the landing collision asks
  // again.
  if (!NoChao(PosicaoCorpo())) co_return;
  const bool ima = playerStatus && playerStatus->TemIma();
  CrossFade(ima ? kCorrendoComIma : kCorrendo);
}

eng::Rotina ZandorinhoController::AnimSaltoEsquerda() {
  const float z = zDestino;
  // The flag is shared with AnimSaltoDireita, so during the 0.1 wait neither side jump can start a
  // second one.
  if (animandoTrocaFaixa) co_return;
  animandoTrocaFaixa = true;
  CrossFade("salto_esquerda", 0.05f);
  co_await eng::Esperar(0.1f);
  // The run clip returns unless the target lane's z has grown during the wait: from 0, a target of
  // 0 or less resumes it and a larger one does not. AnimSaltoDireita mirrors the comparison.
  if (z >= zDestino) Animar();
  animandoTrocaFaixa = false;
}

eng::Rotina ZandorinhoController::AnimSaltoDireita() {
  const float z = zDestino;
  if (animandoTrocaFaixa) co_return;
  animandoTrocaFaixa = true;
  CrossFade("salto_direita", 0.05f);
  co_await eng::Esperar(0.1f);
  if (z <= zDestino) Animar();
  animandoTrocaFaixa = false;
}

void ZandorinhoController::OnCollisionEnter(const eng::Collision& /*c*/) {
  if (morreu || !controlavel || !meshPersonagem || CorrendoTocando()) return;
  if (NoChao(PosicaoCorpo())) Animar();
}

void ZandorinhoController::AnimacaoPulo() { CrossFade("pulando_mortal", 0.1f); }

void ZandorinhoController::Morrer() {
  PlayerController::Morrer();
  morreu = true;
  if (meshPersonagem) CrossFade("morto");
}

// Only the clip changes here; morreu stays set, so the character still cannot move or jump until
// SetControlavel runs.
void ZandorinhoController::Reviver() {
  if (meshPersonagem) CrossFade("revivendo");
}

}  // namespace game
