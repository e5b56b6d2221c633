#pragma once
// What a control shows: a text, a picture, or both.
#include <memory>
#include <string>
#include <string_view>

namespace eng {

class Texture;

struct GUIContent {
  std::string text;
  std::shared_ptr<Texture> image;
  std::string tooltip;

  GUIContent() = default;
  explicit GUIContent(std::string_view t) : text(t) {}
  explicit GUIContent(std::shared_ptr<Texture> img) : image(std::move(img)) {}
  GUIContent(std::string_view t, std::shared_ptr<Texture> img) : text(t), image(std::move(img)) {}

  static const GUIContent& none() {
    static const GUIContent n;
    return n;
  }
};

}  // namespace eng
