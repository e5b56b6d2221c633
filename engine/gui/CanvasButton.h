#pragma once
// A retained button on the screen canvas (the in-run pause button): a picture, optional child
// icons, and an action run when a press that began on it is released over it. It takes the
// pointer only when no immediate-mode control did; the draw list names it after its object.
#include <functional>
#include <memory>
#include <string_view>

#include "engine/gui/UIElement.h"

namespace eng {

class Texture;

class CanvasButton : public UIElement {
 public:
  // None draws nothing of its own (the icons below it still draw).
  std::shared_ptr<Texture> sprite;
  std::shared_ptr<Texture> pressedSprite;  // none: the sprite, darkened
  bool interactable = true;
  std::function<void()> onClick;

  void SetSprite(std::string_view path);
  void SetPressedSprite(std::string_view path);
  bool pressed() const { return pressed_; }

  // Pointer handling by the GUI system: screen pixels, top-left origin. True when taken.
  bool PointerDown(Vector2 screen);
  bool PointerUp(Vector2 screen);
  void OnDisable() override { pressed_ = false; }

 private:
  bool pressed_ = false;
};

}  // namespace eng
