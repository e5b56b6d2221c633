/*
 * Replaces the picture only when the new one loads successfully.
 */
#include "engine/gui/CanvasImage.h"

#include "engine/render/Texture.h"

namespace eng {

void CanvasImage::SetSprite(std::string_view path) {
  if (auto t = Texture::Load(path)) sprite = std::move(t);
}

}  // namespace eng
