#include "engine/render/ShaderSource.h"

namespace eng {

const char* ShaderSource::Header(GlslTarget target) {
  return target == GlslTarget::Es300 ? "#version 300 es\nprecision highp float;\nprecision mediump sampler2D;\n"
                                     : "#version 330 core\n";
}

std::string ShaderSource::Prepare(std::string_view body, GlslTarget target) {
  // Drop a #version line the body may carry; the header supplies the one for this target.
  size_t start = body.find_first_not_of(" \t\r\n");
  if (start != std::string_view::npos && body.substr(start, 8) == "#version") {
    size_t eol = body.find('\n', start);
    body = eol == std::string_view::npos ? std::string_view{} : body.substr(eol + 1);
  }
  std::string out = Header(target);
  out.append(body);
  return out;
}

}  // namespace eng
