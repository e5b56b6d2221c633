#include "game/shared/CampoDeVisaoPorFormato.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace game {

namespace {
constexpr float kGrausParaRad = 3.14159265358979f / 180.0f;
// Past this a view bends the track too much to read; a 1:3 strip gets 89 degrees.
constexpr float kMaximo = 120.0f;
}  // namespace

float CampoDeVisaoPorFormato::Vertical(float base, float aspecto) {
  if (!(aspecto > 0.0f) || aspecto >= kFormatoReferencia) return base;
  const float meia = std::atan(std::tan(0.5f * base * kGrausParaRad) * kFormatoReferencia / aspecto);
  return std::min(kMaximo, 2.0f * meia / kGrausParaRad);
}

float CampoDeVisaoPorFormato::Base(const eng::Camera& c) {
  const auto* a = c.gameObject()->GetComponent<CampoDeVisaoPorFormato>();
  return a && a->campoDeVisaoBase > 0.0f ? a->campoDeVisaoBase : c.fieldOfView;
}

void CampoDeVisaoPorFormato::SetBase(eng::Camera& c, float base) {
  if (auto* a = c.gameObject()->GetComponent<CampoDeVisaoPorFormato>()) {
    a->campoDeVisaoBase = base;
    a->Aplicar();
  } else {
    c.fieldOfView = base;
  }
}

void CampoDeVisaoPorFormato::Awake() {
  if (eng::Camera* c = GetComponent<eng::Camera>(); c && campoDeVisaoBase <= 0.0f) campoDeVisaoBase = c->fieldOfView;
  Aplicar();
}

// Every frame: the window may have been turned or resized since the last one.
void CampoDeVisaoPorFormato::LateUpdate() { Aplicar(); }

void CampoDeVisaoPorFormato::Aplicar() {
  eng::Camera* c = GetComponent<eng::Camera>();
  if (!c || campoDeVisaoBase <= 0.0f) return;
  c->fieldOfView = Vertical(campoDeVisaoBase, c->aspect());
}

}  // namespace game
