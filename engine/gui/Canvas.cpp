#include "engine/gui/Canvas.h"

#include <algorithm>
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

Rect Canvas::SafeRect() const {
  const float s = scaleFactor();
  const Vector2 whole = size();
  const ScreenInsets& a = Screen::safeArea;
  const float l = std::max(0.0f, a.left) / s, r = std::max(0.0f, a.right) / s;
  const float t = std::max(0.0f, a.top) / s, b = std::max(0.0f, a.bottom) / s;
  // Insets that leave nothing (a bad value) are ignored rather than hide every element.
  if (l + r >= whole.x || t + b >= whole.y) return {0, 0, whole.x, whole.y};
  return {l, b, whole.x - l - r, whole.y - t - b};
}

Vector2 Canvas::CanvasToScreen(Vector2 p) const {
  float s = scaleFactor();
  return {p.x * s, Screen::height - p.y * s};
}

void Canvas::OnEnable() { GuiSystem::Install().AddCanvas(this); }
void Canvas::OnDisable() { GuiSystem::Get().RemoveCanvas(this); }

}  // namespace eng
