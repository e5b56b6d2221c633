#pragma once
// The OpenGL renderer: draws each camera's batches (instanced where they share a mesh and a
// material) into an off-screen frame (4× multisampled when the driver offers it), then the
// 2-D layer, and hands the resolved frame to the window. The resolved frame stays readable
// after it is shown, which is what screenshots read.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/RenderSystem.h"
#include "engine/render/ShaderSource.h"

namespace eng {

class Mesh;
class Texture;

class GlRenderer : public RenderSystem {
 public:
  GlRenderer();
  ~GlRenderer() override;
  // Needs a current GL context. False (with a log line) when the shaders do not build.
  bool Init(int width, int height, int samples, GlslTarget target);
  void Resize(int width, int height);
  // Resolves the frame and copies it to the window's framebuffer.
  void PresentToWindow(int windowWidth, int windowHeight);
  // The last frame, RGBA8 rows from the top.
  bool ReadPixels(int& width, int& height, std::vector<uint8_t>& rgba);
  bool drawsToScreen() const override { return true; }
  int samples() const { return samples_; }

 protected:
  void BeginFrame() override;
  void DrawCamera(const Camera& cam, const RenderQueue& q) override;
  void Draw2DLayer() override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  int samples_ = 0;
};

}  // namespace eng
