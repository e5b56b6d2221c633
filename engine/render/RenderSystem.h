#pragma once
// The engine system that draws each frame: every enabled camera in depth order (clear,
// viewport, the renderers it sees), then the 2-D layer, then clears it. The window backend
// installs the GL renderer; otherwise a null renderer walks the same scene and only counts,
// so headless runs and tests see the same draw numbers without any GL.
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/RenderInterpolation.h"
#include "engine/render/RenderQueue.h"

namespace eng {

class Camera;

// 64-bit: the totals add a frame's numbers every frame, and 20,000 triangles a frame pass
// the 32-bit limit in half an hour of play.
struct RenderStats {
  int64_t frames = 0;
  int64_t cameras = 0;
  int64_t drawCalls = 0;  // 3-D draws (an instanced batch counts once)
  int64_t instancedBatches = 0;
  int64_t instances = 0;  // objects drawn, instanced or not
  int64_t triangles = 0;
  int64_t batches2D = 0;
  int64_t triangles2D = 0;
  int64_t stateChanges = 0;    // GL state calls that changed something (GL renderer only)
  int64_t uniformUpdates = 0;  // uniform uploads (GL renderer only)
  int64_t culledByFog = 0;     // renderers left out because the fog hides them wholly
};

class RenderSystem : public EngineSystem {
 public:
  ~RenderSystem() override;
  int Order() const override { return 100; }
  void Render() override;
  void EndFrame() override;
  void SceneUnloading() override;

  // The one installed renderer (installing the null one first if none is).
  static RenderSystem& Get();
  static RenderSystem* Current();
  // Replaces the installed renderer (the window backend installs the GL one).
  static void Install(std::unique_ptr<RenderSystem> r);
  // Makes sure a renderer is installed; the null one when no window exists.
  static void Ensure();
  static void Uninstall();

  const RenderStats& lastFrame() const { return last_; }
  const RenderStats& totals() const { return totals_; }
  virtual bool drawsToScreen() const { return false; }
  // The queue built for the last camera drawn (tests look at its batches).
  const RenderQueue& queue() const { return queue_; }

 protected:
  // Draw one camera's sorted queue; the null renderer draws nothing.
  virtual void BeginFrame() {}
  virtual void DrawCamera(const Camera& cam, const RenderQueue& q) {}
  virtual void Draw2DLayer() {}
  // What a renderer adds to the report's render section.
  virtual void ReportDetails(nlohmann::ordered_json& j) const {}
  RenderStats& frameStats() { return cur_; }

 private:
  void BuildQueue(const Camera& cam);
  void GatherInterpolation();
  RenderQueue queue_;
  RenderStats cur_, last_, totals_;
  std::vector<std::pair<const Transform*, Matrix4x4>> corrections_;
  std::vector<InterpolatedPose> poses_;
  std::vector<Camera*> cams_;
  bool frameOpen_ = false;
};

}  // namespace eng
