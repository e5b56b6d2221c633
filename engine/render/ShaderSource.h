#pragma once
// Shaders are written once, without a #version line, in the common subset of GLSL 3.30 core
// and GLSL ES 3.00; Prepare puts the right header in front for the context we got.
#include <string>
#include <string_view>

namespace eng {

enum class GlslTarget { Core330, Es300 };

class ShaderSource {
 public:
  // The header (#version, precision for ES) followed by the body. A body that carries its
  // own #version line has it replaced.
  static std::string Prepare(std::string_view body, GlslTarget target);
  static const char* Header(GlslTarget target);
};

}  // namespace eng
