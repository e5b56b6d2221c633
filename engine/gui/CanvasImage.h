#pragma once
// A retained picture on the screen canvas (tutorial arrows, the banner's band).
#include <memory>
#include <string_view>

#include "engine/gui/UIElement.h"

namespace eng {

class Texture;

class CanvasImage : public UIElement {
 public:
  // None draws a flat rectangle of `color`.
  std::shared_ptr<Texture> sprite;
  bool preserveAspect = false;
  // Loads the picture by resource path ("GUI/seta"); keeps none when it is missing.
  void SetSprite(std::string_view path);
};
using UIImage = CanvasImage;

}  // namespace eng
