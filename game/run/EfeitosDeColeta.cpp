/*
 * Turns a pick-up into particle bursts and, for two kinds, a floating label. The static Coletou
 * finds the live instance and picks the effects. MostrarMaisUm records the label's start, colour
 * and time zero, and Update moves and fades it from those until its life ends. A negative
 * tempoMaisUm_ means no label is running.
 */
#include "game/run/EfeitosDeColeta.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/CanvasText.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "game/player/InterfaceDaPartida.h"

namespace game {

void EfeitosDeColeta::Awake() { instancia_ = this; }

void EfeitosDeColeta::OnDestroy() {
  // A newer instance may already have registered in Awake, so only the current one clears the
  // pointer.
  if (instancia_ == this) instancia_ = nullptr;
}

void EfeitosDeColeta::Coletou(TipoItem tipo, const eng::Vector3& onde) {
  EfeitosDeColeta* e = instancia_.get();
  if (!e) return;
  switch (tipo) {
    case TipoItem::MOEDA:
      e->Explodir(e->moeda, onde);
      break;
    case TipoItem::ESMERALDA:
      e->Explodir(e->esmeralda, onde);
      e->MostrarMaisUm(e->corEsmeralda, onde);
      break;
    case TipoItem::TRANSPORTE:
      e->Explodir(e->caixa, onde);
      break;
    case TipoItem::LATIFA:
      e->Explodir(e->bolha, onde);
      e->Explodir(e->coracoes, onde);
      e->MostrarMaisUm(e->corLatifa, onde);
      break;
    case TipoItem::IMA:
      e->Explodir(e->ima, onde);
      break;
    case TipoItem::INDEFINIDO:
      break;
  }
}

void EfeitosDeColeta::Explodir(Explosao& e, const eng::Vector3& onde) {
  eng::ParticleSystem* ps = e.sistema.get();
  if (!ps || e.particulas <= 0) return;
  ps->transform()->SetPosition(onde);
  ps->Emit(e.particulas);
  ++explosoes;
}

// There is one label, so a second pick-up during its life restarts it at the new place and colour.
void EfeitosDeColeta::MostrarMaisUm(const eng::Color& cor, const eng::Vector3& onde) {
  eng::CanvasText* t = maisUm.get();
  if (!t) return;
  // It rises from just above where the pick-up was, as the run camera sees it.
  eng::Camera* cam = InterfaceDaPartida::CameraDaPartida();
  if (cam && canvas && canvas->scaleFactor() > 0.0f) {
    const eng::Vector3 p = cam->WorldToScreenPoint(onde + eng::Vector3{0, 1.0f, 0});
    // Pixels over the scale give canvas units: 540 at scale 1.5 is 360. A point behind the camera
    // keeps the previous start.
    if (p.z > 0.0f) partidaMaisUm_ = {p.x / canvas->scaleFactor(), p.y / canvas->scaleFactor()};
  } else {
    partidaMaisUm_ = inicioMaisUm;
  }
  tempoMaisUm_ = 0.0f;
  corMaisUm_ = cor;
  t->anchoredPosition = partidaMaisUm_;
  t->color = cor;
  t->gameObject()->SetActive(true);
}

float EfeitosDeColeta::Subida(float t, float duracao, float altura) {
  if (duracao <= 0.0f) return altura;
  const float u = eng::Mathf::Clamp01(t / duracao);
  // Halfway through, u = 0.5 already gives 0.75 of altura: 127.5 of 170.
  return altura * (1.0f - (1.0f - u) * (1.0f - u));  // quick at first, settling at the top
}

float EfeitosDeColeta::Opacidade(float t, float duracao) {
  if (duracao <= 0.0f) return 0.0f;
  const float u = eng::Mathf::Clamp01(t / duracao);
  // Opaque for the first half, then linear to zero: u = 0.75 gives 0.5.
  return u < 0.5f ? 1.0f : 1.0f - (u - 0.5f) * 2.0f;
}

void EfeitosDeColeta::Update() {
  if (tempoMaisUm_ < 0.0f) return;
  eng::CanvasText* t = maisUm.get();
  if (!t) return;
  tempoMaisUm_ += eng::Time::deltaTime;
  if (tempoMaisUm_ >= duracaoMaisUm) {
    tempoMaisUm_ = -1.0f;
    t->gameObject()->SetActive(false);
    return;
  }
  t->anchoredPosition = {partidaMaisUm_.x, partidaMaisUm_.y + Subida(tempoMaisUm_, duracaoMaisUm, subidaMaisUm)};
  t->color = corMaisUm_.WithAlpha(Opacidade(tempoMaisUm_, duracaoMaisUm));
}

}  // namespace game
