/*
 * Compares each request with the last value set through this class and calls GL only when they
 * differ. State changed by direct GL calls goes unnoticed, so Invalidate must follow them or a
 * needed call may be skipped.
 */
#include "engine/render/GlState.h"

#include <epoxy/gl.h>

namespace eng {

namespace {
// Same order as Cap, which indexes both this table and caps_.
constexpr GLenum kCapEnums[GlState::kCaps] = {GL_BLEND, GL_CULL_FACE, GL_DEPTH_TEST, GL_SCISSOR_TEST};
}

void GlState::Invalidate() {
  program_ = vao_ = kUnknown;
  activeUnit_ = -1;
  textures_.fill(kUnknown);
  // -1 equals neither off nor on, so the next Set always reaches GL.
  caps_.fill(-1);
  depthMask_ = blendFunc_ = -1;
}

void GlState::UseProgram(unsigned program) {
  if (program == program_) return;
  glUseProgram(program);
  program_ = program;
  ++changes_;
}

void GlState::BindVertexArray(unsigned vao) {
  if (vao == vao_) return;
  glBindVertexArray(vao);
  vao_ = vao;
  ++changes_;
}

void GlState::BindTexture(int unit, unsigned texture) {
  const size_t u = static_cast<size_t>(unit);
  // Units past the array are not remembered, so they are bound and counted every time.
  if (u < textures_.size() && textures_[u] == texture) return;
  if (unit != activeUnit_) {
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    activeUnit_ = unit;
  }
  glBindTexture(GL_TEXTURE_2D, texture);
  if (u < textures_.size()) textures_[u] = texture;
  ++changes_;
}

void GlState::Set(Cap cap, bool on) {
  if (caps_[cap] == static_cast<int>(on)) return;
  if (on)
    glEnable(kCapEnums[cap]);
  else
    glDisable(kCapEnums[cap]);
  caps_[cap] = on;
  ++changes_;
}

void GlState::DepthMask(bool on) {
  if (depthMask_ == static_cast<int>(on)) return;
  glDepthMask(on ? GL_TRUE : GL_FALSE);
  depthMask_ = on;
  ++changes_;
}

void GlState::BlendAlpha() {
  if (blendFunc_ == 1) return;
  // Alpha has its own factors: 0.5 over an opaque 1.0 gives 0.5 + 0.5 = 1.0, where the colour
  // factors would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  blendFunc_ = 1;
  ++changes_;
}

}  // namespace eng
