/*
 * Plays the swipe hints as one coroutine, started by a message and suspended between frames while
 * each arrow slides. The arrows run strictly one after another, and the whole object is destroyed
 * after the last. A missing arrow skips its slide but not the pauses around it.
 */
#include "game/run/Tutorial.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/gui/CanvasImage.h"
#include "game/run/RunHooks.h"

namespace game {

void Tutorial::Mostrar(eng::CanvasImage* img, bool v) {
  if (img) img->gameObject()->SetActive(v);
}

void Tutorial::Start() { Mostrar(esquerda.get(), false); }

bool Tutorial::ReceiveMessage(std::string_view msg) {
  if (msg != RunHooks::kIniciarTutorial) return false;
  // Once per run: a second request while the arrows play changes nothing.
  if (!iniciado) {
    // Set before the coroutine starts and not cleared here, so repeats are accepted but ignored.
    iniciado = true;
    StartCoroutine(Iniciar());
  }
  return true;
}

eng::Rotina Tutorial::Iniciar() {
  const float s = velocidadeAnim;
  co_await eng::Esperar(2.0f);
  if (eng::CanvasImage* e = esquerda.get()) {
    Mostrar(e, true);
    // The reference is tested again after every suspension, since the image may be destroyed
    // between frames. At the default speed of 5 a step covers 1000 units per second, so a slide
    // from 0 to -200 takes about 0.2 s.
    while (esquerda && esquerda->anchoredPosition.x > -kCurso) {
      esquerda->anchoredPosition.x += eng::Time::deltaTime * s * -kCurso;
      co_await eng::ProximoQuadro();
    }
    Mostrar(esquerda.get(), false);
  }
  co_await eng::Esperar(1.7f);
  if (eng::CanvasImage* d = direita.get()) {
    Mostrar(d, true);
    while (direita && direita->anchoredPosition.x < kCurso) {
      direita->anchoredPosition.x += eng::Time::deltaTime * s * kCurso;
      co_await eng::ProximoQuadro();
    }
    Mostrar(direita.get(), false);
  }
  co_await eng::Esperar(1.7f);
  if (eng::CanvasImage* c = cima.get()) {
    Mostrar(c, true);
    while (cima && cima->anchoredPosition.y < kCurso) {
      cima->anchoredPosition.y += eng::Time::deltaTime * s * kCurso;
      co_await eng::ProximoQuadro();
    }
    Mostrar(cima.get(), false);
  }
  eng::Destroy(gameObject());
}

}  // namespace game
