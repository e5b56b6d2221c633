#include "engine/gui/Canvas.h"

#include <cmath>

#include "engine/gui/GuiSystem.h"
#include "engine/services/Application.h"

namespace eng {

float Canvas::scaleFactor() const {
  float w = static_cast<float>(Screen::width), h = static_cast<float>(Screen::height);
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || w <= 0 || h <= 0) return 1;
  // Blend in log space, so that matching halfway on a screen twice as wide gives √2, not 1.5.
  float lw = std::log2(w / referenceResolution.x), lh = std::log2(h / referenceResolution.y);
  return std::exp2(lw + (lh - lw) * Mathf::Clamp01(matchWidthOrHeight));
}

Vector2 Canvas::size() const {
  float s = scaleFactor();
  return {Screen::width / s, Screen::height / s};
}

Vector2 Canvas::CanvasToScreen(Vector2 p) const {
  float s = scaleFactor();
  return {p.x * s, Screen::height - p.y * s};
}

void Canvas::OnEnable() { GuiSystem::Install().AddCanvas(this); }
void Canvas::OnDisable() { GuiSystem::Get().RemoveCanvas(this); }

}  // namespace eng
