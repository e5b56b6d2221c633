#pragma once
// The OpenGL renderer: draws each camera's batches (instanced where they share a mesh and a
// material), then the 2-D layer. Without multisampling it draws straight into the window's
// back buffer; with it (GPUs) into a multisampled frame that is resolved into the window.
// When frames are kept (screenshots), each one is read back before it is shown. The first
// frame, when it is only clears and the 2-D layer (the splash), is the CPU's (CpuCanvas),
// copied into the window: no shader is compiled before the first picture shows.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/RenderSystem.h"
#include "engine/render/ShaderSource.h"

namespace eng {

class GuiLayer;
class Mesh;
class Texture;

class GlRenderer : public RenderSystem {
 public:
  GlRenderer();
  ~GlRenderer() override;
  // Needs a current GL context whose window framebuffer has a depth buffer. False (with a log
  // line) when the shaders do not build.
  bool Init(int width, int height, int samples, GlslTarget target);
  void Resize(int width, int height);
  // Before the buffer swap: resolves a multisampled frame into the window and, when frames
  // are kept, reads the finished frame back.
  void PresentToWindow(int windowWidth, int windowHeight);
  // After the buffer swap: closes the frame's GPU timing.
  void FrameShown();
  // Keep a copy of every finished frame, so the last one can be saved as a picture.
  void KeepFrames(bool keep) { keepFrames_ = keep; }
  // The scene always into its own frame (with depth), stretched or copied into the window,
  // which then needs no depth buffer. Before Init.
  void SetSceneOffscreen(bool on);
  // The 2-D layer drawn on a surface of its own laid over the window (GuiLayer), the window's
  // frame then holding only the scene at its scaled size. False (layer unused) with a
  // multisampled frame, which is resolved at the screen's size anyway.
  bool SetGuiLayer(std::unique_ptr<GuiLayer> layer);
  // The last kept frame, RGBA8 rows from the top. False when no frame was kept.
  bool ReadPixels(int& width, int& height, std::vector<uint8_t>& rgba);
  bool drawsToScreen() const override { return true; }
  int samples() const { return samples_; }

 protected:
  void BeginFrame() override;
  void DrawCamera(const Camera& cam, const RenderQueue& q) override;
  void Draw2DLayer() override;
  void ReportDetails(nlohmann::ordered_json& j) const override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  int samples_ = 0;
  bool keepFrames_ = false;
};

}  // namespace eng
