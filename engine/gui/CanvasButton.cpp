/*
 * Follows a press from pointer down to release, running onClick only if the button is usable and
 * under the pointer both times. A picture that fails to load leaves the old one.
 */
#include "engine/gui/CanvasButton.h"

#include "engine/render/Texture.h"

namespace eng {

void CanvasButton::SetSprite(std::string_view path) {
  if (auto t = Texture::Load(path)) sprite = std::move(t);
}

void CanvasButton::SetPressedSprite(std::string_view path) {
  if (auto t = Texture::Load(path)) pressedSprite = std::move(t);
}

bool CanvasButton::PointerDown(Vector2 screen) {
  if (!interactable || !isActiveAndEnabled() || !ScreenRect().Contains(screen)) return false;
  pressed_ = true;
  return true;
}

bool CanvasButton::PointerUp(Vector2 screen) {
  if (!pressed_) return false;
  pressed_ = false;
  // A release elsewhere still counts as taken, because the press began here.
  if (!interactable || !isActiveAndEnabled() || !ScreenRect().Contains(screen)) return true;
  // The action may destroy this button or load a scene: copy it first.
  auto action = onClick;
  if (action) action();
  return true;
}

}  // namespace eng
