/*
 * Runs a floating ride on the shared PlayerController. Between jumps FixedUpdate pushes the body
 * up while it is low; during a jump that push stops and the base Update sets the height. Start
 * mounts the model before the base Start, which needs it. When the ride is lost, the explosion and
 * the glow are detached so that they outlast the model.
 */
#include "game/player/NuvemController.h"

#include "engine/animation/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/player/InterfaceDaPartida.h"
#include "game/player/MontagemDeTransporte.h"
#include "game/player/PlayerStatus.h"
#include "game/player/TabelaDeTransportes.h"

namespace game {

namespace {
// This ride's row of the ride table (its rider clips).
const LinhaDeTransporte& Linha() {
  static const LinhaDeTransporte& l = *TabelaDeTransportes::Por("NuvemController");
  return l;
}
const DadosDeMontagem kNuvem{1.5f,
                             {0.12f, -0.42f, 0.0f},
                             2.33f,
                             0.0f,
                             0.55f,
                             {-0.19f, -1.0f},
                             "Audio/Transportes/AE010_nuvem_mudando_faixa",
                             "Audio/Transportes/AE011_nuvem_pulando"};
}  // namespace

void NuvemController::Awake() {
  modelo_ = MontagemDeTransporte::Modelo("NuvemController", kModelo);
  // A world height, not a gain: a jump from height 2 rises 3.
  yDestino = 5.0f;
  // Progress reaches 1 in 0.25 s, against about 0.33 s at the base value of 3.
  velPulo = 4.0f;
}

void NuvemController::Start() {
  MontagemDeTransporte::Montar(*this, kNuvem, modelo_);
  if (eng::Transform* b = MontagemDeTransporte::Parte(meshTransporte.get(), MontagemDeTransporte::kBrilho))
    brilho = b->gameObject();
  PlayerController::Start();
  if (meshTransporte) audioSrc = meshTransporte->GetComponent<eng::AudioSource>();
  if (audioSrc && !audioSrc->isPlaying()) audioSrc->Play();
}

void NuvemController::Update() {
  if (controlavel) PassoDeEntrada();
  if (animacaoZando) {
    const float s = MontagemDeTransporte::VelocidadeDosClipes(rbody.get());
    (*animacaoZando)[Linha().clipMontado].speed = s;
    (*animacaoZando)[Linha().clipMontadoComIma].speed = s;
  }
  // Louder with height: about 0.17 at height 2 and 0.42 at height 5.
  if (audioSrc) audioSrc->SetVolume(transform()->position().y / 12.0f);
  PlayerController::Update();
}

void NuvemController::FixedUpdate() {
  // Gravity is on between jumps, so the body sinks when above the limit and is pushed again below
  // it. In a jump gravity is off and the push would disturb the scripted rise.
  if (!rbody || pular || !(transform()->position().y < kAlturaDaForca)) return;
  rbody->AddForce({0, kForca, 0});
}

void NuvemController::Animar() { AnimarCavaleiro(animacaoZando, Linha().clipMontado, Linha().clipMontadoComIma); }

// The ray is longer than the default 1.5 because the cloud is held up around height 2, where the
// shorter one could miss the track.
bool NuvemController::PodePularAgora() { return PodePular(transform()->position(), 2.2f); }

void NuvemController::Pular() {
  if (!PodePularAgora()) return;
  IniciarPuloNoAr();
  TocarSomPulo();
}

void NuvemController::Morrer() {
  PlayerController::Morrer();
  MontagemDeTransporte::Explodir(meshTransporte.get());
  if (eng::GameObject* b = brilho.get()) {
    // Taken out of the model first, otherwise it would be destroyed together with the ride.
    b->transform()->SetParent(nullptr, true);
    if (auto* src = b->GetComponent<eng::AudioSource>(); src && src->clip()) {
      eng::Camera* cam = InterfaceDaPartida::CameraDaPartida();
      // Played at the camera when there is one, so distance does not fade it.
      eng::AudioSource::PlayClipAtPoint(src->clip(), cam ? cam->transform()->position() : b->transform()->position(),
                                        1.0f);
    }
    eng::Destroy(b, MontagemDeTransporte::kVidaDoEfeito);
  }
  // Cleared so that a second Morrer does not replay the glow's sound.
  brilho = {};
}

}  // namespace game
