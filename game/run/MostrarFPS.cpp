#include "game/run/MostrarFPS.h"

#include <charconv>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/gui/CanvasText.h"

namespace game {

int MostrarFPS::Quadros(float dt) {
  // A zero (or broken) frame time has no rate; the readout waits for a real frame.
  if (!(dt > 0.0f) || !std::isfinite(dt)) return 0;
  // Float frame times carry rounding: 1/60 s must read 60, not 61.
  const double q = std::ceil(1.0 / static_cast<double>(dt) - 1e-3);
  return q > 100000.0 ? 100000 : static_cast<int>(q);
}

void MostrarFPS::Update() {
  deltaTime = Suavizar(deltaTime, eng::Time::unscaledDeltaTime);
  const int q = Quadros(deltaTime);
  if (q == mostrado_) return;  // same text: no rewrite
  mostrado_ = q;
  char buf[16];
  auto r = std::to_chars(buf, buf + sizeof(buf), q);
  texto.assign(buf, r.ptr);
  if (textoLab) textoLab->text = texto;
}

}  // namespace game
