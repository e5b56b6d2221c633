#pragma once
// The GL state the renderer sets, cached so that a call that would change nothing is never
// made, and counted: the report's state changes are the calls that did change something.
#include <array>

namespace eng {

class GlState {
 public:
  enum Cap { kBlend, kCullFace, kDepthTest, kScissorTest, kCaps };

  // Forgets what is bound (after the context was used by someone else, or at start).
  void Invalidate();
  void UseProgram(unsigned program);
  void BindVertexArray(unsigned vao);
  void BindTexture(int unit, unsigned texture);
  void Set(Cap cap, bool on);
  void DepthMask(bool on);
  void BlendAlpha();  // straight alpha over, keeping the frame opaque
  // A uniform upload that the caller made (they are not cached, only counted).
  void CountUniform(int n = 1) { uniforms_ += n; }

  int changes() const { return changes_; }
  int uniforms() const { return uniforms_; }
  void ResetCounts() { changes_ = uniforms_ = 0; }

 private:
  static constexpr unsigned kUnknown = ~0u;
  unsigned program_ = kUnknown, vao_ = kUnknown;
  int activeUnit_ = -1;
  std::array<unsigned, 4> textures_{kUnknown, kUnknown, kUnknown, kUnknown};
  std::array<int, kCaps> caps_{-1, -1, -1, -1};
  int depthMask_ = -1, blendFunc_ = -1;
  int changes_ = 0, uniforms_ = 0;
};

}  // namespace eng
