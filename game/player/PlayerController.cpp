/*
 * Turns keys and touches into lane changes and jumps, and moves the body accordingly. A concrete
 * controller calls PassoDeEntrada, which reads GetInpt and either calls the virtual Pular or sets
 * a new target lane; the base Update then advances both movements and writes one position. Lane
 * state is static and outlives a controller, while jump state belongs to the instance. A ride has
 * to set meshTransporte before calling the base Start.
 */
#include "game/player/PlayerController.h"

#include <cmath>

#include "engine/animation/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/services/Application.h"
#include "game/player/InterfaceDaPartida.h"
#include "game/player/PlayerStatus.h"
#include "game/progression/Conforto.h"
#include "game/progression/PlayerInfo.h"
#include "game/shared/Etiquetas.h"

namespace game {

using eng::Time;
using eng::Vector3;

namespace {
// AjustePulo yields t = 0 at exactly this speed, so the adjustment begins without a step.
constexpr float kVelocidadeInicioAjuste = 24.0f;
constexpr float kFatorPuloMaximo = 1.3f;
constexpr float kYawNeutro = 90.0f;
// Left is toward larger z, so a smaller yaw turns the model left and a larger one right.
constexpr float kYawEsquerda = 70.0f;
constexpr float kYawDireita = 110.0f;

void TocarNaCamera(eng::AudioClip* clip) {
  if (!clip) return;
  eng::Camera* cam = InterfaceDaPartida::CameraDaPartida();
  // Playing at the camera keeps the sound at full strength wherever the body is; without a camera
  // it plays at the origin.
  Vector3 p = cam ? cam->transform()->position() : Vector3{};
  eng::AudioSource::PlayClipAtPoint(clip, p, 1.0f);
}
}  // namespace

// The lane fields are static, so a new run would inherit the last run's lane and flags without
// this.
void PlayerController::Resetar() {
  zDestino = 0.0f;
  mudarFaixa = rebateu = foraDosLimites = false;
  interpolacaoFaixa = 0.0f;
}

InputMovimentacao PlayerController::GetInpt() {
  using eng::Input;
  using eng::KeyCode;
  // While the body is being returned to a lane, input is ignored so that it cannot change the
  // target.
  if (foraDosLimites || rebateu) return InputMovimentacao::NULO;
  const Conforto& cf = Conforto::Get();
  // The player's keys; with a controller plugged in its d-pad (the arrows) moves as well.
  const bool pad = Input::gamepadCount() > 0;
  auto tecla = [&](AcaoDoTeclado a, KeyCode seta) {
    return Input::GetKeyDown(cf.Tecla(a)) || (pad && Input::GetKeyDown(seta));
  };
  if (tecla(AcaoDoTeclado::ESQUERDA, KeyCode::LeftArrow)) return InputMovimentacao::ESQUERDA;
  if (tecla(AcaoDoTeclado::DIREITA, KeyCode::RightArrow)) return InputMovimentacao::DIREITA;
  if (tecla(AcaoDoTeclado::PULAR, KeyCode::UpArrow)) return InputMovimentacao::CIMA;
  if (InterfaceDaPartida::JogoPausado()) return InputMovimentacao::NULO;
  // One-hand taps: a second finger jumps, and the first finger's lift then does nothing.
  if (cf.toqueUmaMao && Input::GetOtherFingerDown()) {
    finalizouSwipe = true;
    return InputMovimentacao::CIMA;
  }
  if (Input::touchCount() == 0) return InputMovimentacao::NULO;
  const eng::Touch t = Input::GetTouch(0);
  if (t.phase == eng::TouchPhase::Began) {
    posInicialTouch = t.position;
    // A touch that begins in the top fifth belongs to the buttons (pause), not to swipes. Where
    // it begins decides, not where it is now: on a slow frame a quick swipe up from below can
    // already be lifting inside that strip the first time it is seen after going down.
    finalizouSwipe = !(t.position.y < 0.8f * static_cast<float>(eng::Screen::height));
    return InputMovimentacao::NULO;
  }
  // One touch gives at most one action: the flag stays set until the next touch begins.
  if (finalizouSwipe) return InputMovimentacao::NULO;
  // Up to and including 30 pixels counts as short. A longer swipe acts at once, without waiting
  // for the finger to lift.
  const bool curto = eng::Vector2::Distance(posInicialTouch, t.position) <= kDistanciaSwipe;
  if (curto && t.phase != eng::TouchPhase::Ended) return InputMovimentacao::NULO;
  finalizouSwipe = true;
  // One-hand taps: a tap changes lane toward the half of the screen it landed on.
  if (cf.toqueUmaMao && curto)
    return posInicialTouch.x < 0.5f * static_cast<float>(eng::Screen::width) ? InputMovimentacao::ESQUERDA
                                                                             : InputMovimentacao::DIREITA;
  const float dx = t.position.x - posInicialTouch.x;
  const float dy = t.position.y - posInicialTouch.y;
  // A tie counts as vertical: 40 right and 40 up is a jump. Downward swipes and motionless taps
  // give NULO.
  if (std::fabs(dx) > std::fabs(dy))
    return posInicialTouch.x > t.position.x ? InputMovimentacao::ESQUERDA : InputMovimentacao::DIREITA;
  return dy > 0.0f ? InputMovimentacao::CIMA : InputMovimentacao::NULO;
}

void PlayerController::Start() {
  playerStatus = gameObject()->GetComponent<PlayerStatus>();
  PlayerInfo::SetPlayerController(this);
  if (eng::Transform* m = transform()->Find("zandorinho")) {
    meshPersonagem = m->gameObject();
    m->SetRotation(eng::Quaternion::Euler(0.0f, kYawNeutro, 0.0f));
  }
  // The ride's mount call: its point sounds answer with one of their lines.
  if (meshTransporte && !meshTransporte->destroying()) meshTransporte->SendMessage("SorteiaSomEFalar");
  rbody = gameObject()->GetComponent<eng::Rigidbody>();
  // A controller swapped out in mid-jump may have left gravity off, and this one starts with no
  // jump running.
  if (rbody) rbody->SetUseGravity(true);
  gameManager = InterfaceDaPartida::Instalada();
  // Comes last because a ride's Animar needs meshPersonagem and playerStatus, both set above.
  Animar();
}

void PlayerController::TocarSom() { TocarNaCamera(somMudarFaixa); }
void PlayerController::TocarSomPulo() { TocarNaCamera(somPular); }

void PlayerController::SetNovoZ(float vl) {
  // Only the target changes; Update blends from wherever the body is, so a new target in
  // mid-change causes no jerk.
  zDestino = vl;
  interpolacaoFaixa = 0.0f;
  mudarFaixa = true;
}

InputMovimentacao PlayerController::PassoDeEntrada(bool permitirFaixa) {
  const InputMovimentacao in = GetInpt();
  switch (in) {
    case InputMovimentacao::CIMA:
      Pular();
      break;
    case InputMovimentacao::DIREITA:
      // Lanes run from +kLarguraFaixa on the left to -kLarguraFaixa on the right. The test uses
      // the target, not the body's position, so two quick presses on the left lane lead to the
      // right one. A refused change is reported as NULO.
      if (!permitirFaixa || !(zDestino > -kLarguraFaixa)) return InputMovimentacao::NULO;
      SetNovoZ(zDestino - kLarguraFaixa);
      TocarSom();
      break;
    case InputMovimentacao::ESQUERDA:
      if (!permitirFaixa || !(zDestino < kLarguraFaixa)) return InputMovimentacao::NULO;
      SetNovoZ(zDestino + kLarguraFaixa);
      TocarSom();
      break;
    case InputMovimentacao::NULO:
      break;
  }
  // CIMA is returned even when Pular refused to start a jump.
  return in;
}

void PlayerController::AjustePulo(float v, float& f, float& h) {
  if (v < kVelocidadeInicioAjuste) return;
  // t grows from 0 at speed 24 to 1 at 34. At 29 it is 0.5: the factor becomes 1.15 and a hover of
  // 0.5 shrinks to 0.25. From 34 on the hover is gone.
  const float t = (34.0f - v) / -10.0f + 1.0f;
  if (t > 0.0f && t <= 1.0f) {
    if (f < kFatorPuloMaximo) f = 1.0f + 0.3f * t;
    if (h > 0.0f) h = h * (1.0f - t);
  } else if (t > 1.0f) {
    f = kFatorPuloMaximo;
    h = 0.0f;
  }
}

Vector3 PlayerController::PosicaoCorpo() const { return transform()->position(); }

void PlayerController::MoverCorpo(const Vector3& p) {
  if (rbody && rbody->isActiveAndEnabled())
    rbody->MovePosition(p);
  else
    transform()->SetPosition(p);
}

void PlayerController::SetGravidade(bool on) {
  if (rbody) rbody->SetUseGravity(on);
}

void PlayerController::IniciarPuloNoAr() {
  pular = true;
  // Update sets the height during the rise, and gravity would pull against it. Progress is not
  // reset here; Update and Morrer put it back to 0 when a jump ends.
  SetGravidade(false);
  yInicial = transform()->position().y;
}

bool PlayerController::AnimarCavaleiro(eng::Ref<eng::Animation>& anim, const char* clip, const char* clipComIma) {
  // The component is looked up until it is found and then kept in the caller's reference.
  if (!anim && meshPersonagem) anim = meshPersonagem->GetComponent<eng::Animation>();
  if (!anim) return false;
  if (playerStatus && playerStatus->TemIma())
    anim->CrossFade(clipComIma, 0.15f);
  else
    anim->CrossFade(clip, 0.3f);
  return true;
}

void PlayerController::GirarModelos(float yaw) {
  for (eng::GameObject* m : {meshTransporte.get(), meshPersonagem.get()}) {
    if (!m) continue;
    // Only the yaw is replaced, so any tilt on the other axes survives the turn.
    Vector3 e = m->transform()->eulerAngles();
    m->transform()->SetRotation(eng::Quaternion::Euler(e.x, yaw, e.z));
  }
}

void PlayerController::GirarModelosPara(float yawAlvo, float fracao) {
  for (eng::GameObject* m : {meshTransporte.get(), meshPersonagem.get()}) {
    if (!m) continue;
    Vector3 e = m->transform()->eulerAngles();
    // Starts from the current yaw each time, so repeated calls ease in: from 90 toward 70 with 0.2
    // gives 86. Yaws stay between 70 and 110, so a plain blend never crosses the 0/360 seam.
    m->transform()->SetRotation(eng::Quaternion::Euler(e.x, eng::Mathf::Lerp(e.y, yawAlvo, fracao), e.z));
  }
}

void PlayerController::Update() {
  const float dt = Time::deltaTime;
  // Local copies, because AjustePulo changes them in place and the fields must keep their values
  // for the next frame.
  float f = multiplicadorVelocidadePulo;
  float h = delayFlutuando;
  AjustePulo(gameManager ? gameManager->VelocidadeDaPartida() : 0.0f, f, h);

  const Vector3 inicio = PosicaoCorpo();
  bool subindo = false;
  float ySubida = inicio.y;
  if (pular) {
    interpolacaoPulo += f * velPulo * dt;
    // Progress up to 1 is the rise. From there to 1 + h no height is written and gravity stays
    // off, which is the hover; after that gravity takes the body down.
    if (interpolacaoPulo >= 1.0f + h) {
      pular = false;
      SetGravidade(true);
      interpolacaoPulo = 0.0f;
    } else if (interpolacaoPulo <= 1.0f) {
      subindo = true;
      ySubida = yInicial + (yDestino - yInicial) * interpolacaoPulo;
    }
  }

  // Remembered before the flag can be cleared below; otherwise the frame that lands on the lane
  // would move the body again, back to its old z.
  const bool trocando = mudarFaixa;
  if (mudarFaixa) {
    // The blend lasts 0.1 s when out of bounds, 0.2 s for a bounce and 0.5 s for a lane change at
    // factor 1. Out of bounds wins if both flags are set.
    if (foraDosLimites)
      interpolacaoFaixa += 10.0f * dt;
    else if (rebateu)
      interpolacaoFaixa += 5.0f * dt;
    else
      interpolacaoFaixa += 2.0f * multiplicadorEvasao * dt;

    if (interpolacaoFaixa >= 1.0f) {
      // Lands exactly on the lane, also when a jump is rising in this frame.
      MoverCorpo({inicio.x, subindo ? ySubida : inicio.y, zDestino});
      mudarFaixa = rebateu = foraDosLimites = false;
      if (rotacionarTransporte) GirarModelos(kYawNeutro);
    } else {
      // Blends from the current z, not from the start of the change, so it eases out: with 2.0
      // left and progress 0.25 this frame covers 0.5.
      const float z = inicio.z + (zDestino - inicio.z) * eng::Mathf::Clamp01(interpolacaoFaixa);
      if (rotacionarTransporte) {
        // The first half turns the models toward the new lane, the second half back to neutral;
        // landing then sets the neutral yaw exactly.
        if (interpolacaoFaixa < 0.5f)
          GirarModelosPara(zDestino > inicio.z ? kYawEsquerda : kYawDireita, interpolacaoFaixa);
        else
          GirarModelosPara(kYawNeutro, interpolacaoFaixa - 0.5f);
      }
      MoverCorpo({inicio.x, subindo ? ySubida : inicio.y, z});
    }
  }
  if (!trocando && subindo) MoverCorpo({inicio.x, ySubida, inicio.z});

  // Checked after the move. While the body is beyond the limit the blend restarts each frame, yet
  // it still closes 10 * dt of the gap, about a sixth at 60 frames per second.
  const float zAgora = PosicaoCorpo().z;
  if (zAgora > kLimiteFaixa) {
    foraDosLimites = true;
    SetNovoZ(kLarguraFaixa);
  } else if (zAgora < -kLimiteFaixa) {
    foraDosLimites = true;
    SetNovoZ(-kLarguraFaixa);
  }
}

bool PlayerController::NoChao(const Vector3& basePos, float dist) {
  eng::RaycastHit hit;
  return eng::Physics::Raycast(basePos, Vector3::down(), hit, dist, eng::Physics::DefaultRaycastLayers, false);
}

bool PlayerController::PodePular(const Vector3& basePos, float dist) {
  eng::RaycastHit hit;
  if (!eng::Physics::Raycast(basePos, Vector3::down(), hit, dist, eng::Physics::DefaultRaycastLayers, false))
    return false;
  eng::GameObject* g = hit.gameObject();
  // Unlike NoChao, ground alone is not enough: an obstacle underfoot refuses the jump.
  return g && !g->CompareTag(Etiquetas::kObstaculo);
}

void PlayerController::Morrer() {
  // Losing the ride in mid-jump would otherwise leave the body hanging with gravity off.
  SetGravidade(true);
  pular = false;
  interpolacaoPulo = 0.0f;
}

void PlayerController::Rebater(const Vector3& posContato) {
  // Further contacts are ignored until the return to a lane finishes and Update clears the flag.
  if (rebateu) return;
  rebateu = true;
  float alvo = 0.0f;
  // A body bound for the middle goes back to the side it came from if the contact lies ahead: at z
  // = -1 with a contact at -0.4 it returns to -kLarguraFaixa. A body bound for a side lane returns
  // to the middle. The tolerance absorbs rounding from adding and subtracting lane widths.
  if (std::fabs(zDestino) < 1e-3f) {
    const float z = PosicaoCorpo().z;
    if (z < 0.0f)
      alvo = posContato.z > z ? -kLarguraFaixa : 0.0f;
    else
      alvo = posContato.z < z ? kLarguraFaixa : 0.0f;
  }
  SetNovoZ(alvo);
}

void PlayerController::OnDestroy() {
  // The model is a child of the character, which stays when only the controller is swapped, so it
  // has to be destroyed explicitly.
  if (meshTransporte) eng::Destroy(meshTransporte.get());
}

}  // namespace game
