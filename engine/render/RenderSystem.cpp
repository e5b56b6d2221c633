/*
 * Runs a frame's drawing in two halves and owns the one installed renderer. Render resets the
 * counters, gathers the pose corrections once, then for each active camera in depth order fills
 * the shared queue, counts its batches and hands it to DrawCamera. EndFrame draws and clears the
 * 2-D layer, then publishes the counters, so it has to come after Render. The counting sits
 * outside the drawing hooks, which is why a renderer that draws nothing still reports draw
 * numbers.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/ReportSections.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Draw2D.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/RigidbodyPoses.h"

namespace eng {

namespace {
std::unique_ptr<RenderSystem>& Installed() {
  static std::unique_ptr<RenderSystem> r;
  return r;
}
}  // namespace

RenderSystem::~RenderSystem() = default;

RenderSystem& RenderSystem::Get() {
  Ensure();
  return *Installed();
}

RenderSystem* RenderSystem::Current() { return Installed().get(); }

void RenderSystem::Install(std::unique_ptr<RenderSystem> r) {
  // The engine was handed a raw pointer, so the old renderer has to leave its list before the
  // assignment below destroys it.
  if (Installed()) Engine::Get().RemoveSystem(Installed().get());
  Installed() = std::move(r);
  if (!Installed()) {
    ReportSections::Remove("render");
    return;
  }
  Engine::Get().AddSystem(Installed().get());
  RigidbodyPoses::Install();
  ReportSections::Add("render", [] {
    nlohmann::ordered_json j;
    // Looked up when the report is written instead of captured, so after a replacement the section
    // reads the new renderer.
    RenderSystem* rs = Installed().get();
    if (!rs) return j;
    const RenderStats& l = rs->lastFrame();
    const RenderStats& t = rs->totals();
    j["renderer"] = rs->drawsToScreen() ? "gl" : "null";
    j["frames"] = t.frames;
    j["cameras"] = l.cameras;
    j["draw_calls"] = l.drawCalls;
    j["instanced_batches"] = l.instancedBatches;
    j["instances"] = l.instances;
    j["triangles"] = l.triangles;
    j["batches_2d"] = l.batches2D;
    j["triangles_2d"] = l.triangles2D;
    j["state_changes"] = l.stateChanges;
    j["uniform_updates"] = l.uniformUpdates;
    j["culled_by_fog"] = l.culledByFog;
    auto perFrame = [&](long long v) {
      return t.frames > 0 ? static_cast<double>(v) / static_cast<double>(t.frames) : 0.0;
    };
    j["average_draw_calls"] = perFrame(t.drawCalls);
    j["average_triangles"] = perFrame(t.triangles);
    j["average_state_changes"] = perFrame(t.stateChanges);
    rs->ReportDetails(j);
    return j;
  });
}

void RenderSystem::Ensure() {
  if (!Installed()) Install(std::make_unique<RenderSystem>());
}

void RenderSystem::Uninstall() { Install(nullptr); }

void RenderSystem::GatherInterpolation() {
  corrections_.clear();
  if (!RenderInterpolation::HasProvider()) return;
  RenderInterpolation::Gather(Time::fixedInterpolation, poses_);
  for (const InterpolatedPose& p : poses_) {
    if (!p.transform) continue;
    // Rigid offset from the simulated pose to the drawn one, applied to the body's subtree.
    Matrix4x4 drawn = Matrix4x4::TRS(p.position, p.rotation, Vector3::one());
    Matrix4x4 sim = Matrix4x4::TRS(p.transform->position(), p.transform->rotation(), Vector3::one());
    // For a world matrix built as sim * local, multiplying by this from the left gives drawn *
    // local, so children keep their place on the body. Both poses use scale one, which leaves the
    // object's own scale in its matrix. With no rotation, a body simulated at x = 2 and drawn at
    // 1.5 shifts a child at x = 3 to 2.5.
    corrections_.emplace_back(p.transform, drawn * sim.Inverse());
  }
}

namespace {
// How far the fog leaves nothing of a surface but the fog colour, when that is also the
// colour the camera clears to (then what lies beyond looks the same drawn or not); 0 else.
float FogHidesBeyond(const Camera& cam) {
  if (!RenderSettings::fog || cam.clearFlags != CameraClearFlags::SolidColor) return 0.0f;
  const Color& a = cam.backgroundColor;
  const Color& b = RenderSettings::fogColor;
  constexpr float kSame = 0.5f / 255.0f;
  if (std::fabs(a.r - b.r) > kSame || std::fabs(a.g - b.g) > kSame || std::fabs(a.b - b.b) > kSame) return 0.0f;
  // Exponential fog never reaches zero: stop where less than a 512th of the surface shows.
  constexpr float kLn512 = 6.2383246f;
  // The distances solve the fog formulas for 1/512: exp(-density * d) gives d = ln 512 / density,
  // about 624 at density 0.01, and the squared form gives about 250. Zero means no limit to the
  // queue, so the linear case is kept just above it.
  switch (RenderSettings::fogMode) {
    case FogMode::Linear:
      return std::max(RenderSettings::fogEndDistance, 1e-3f);
    case FogMode::Exponential:
      return RenderSettings::fogDensity > 0.0f ? kLn512 / RenderSettings::fogDensity : 0.0f;
    case FogMode::ExponentialSquared:
      return RenderSettings::fogDensity > 0.0f ? std::sqrt(kLn512) / RenderSettings::fogDensity : 0.0f;
  }
  return 0.0f;
}
}  // namespace

void RenderSystem::BuildQueue(const Camera& cam) {
  queue_.Reset(cam.transform()->position(), cam.viewProjectionMatrix());
  // Reset puts the fog limit back to 0, so the limit is set after it, and both it and the
  // corrections have to be in place before the renderers collect.
  queue_.SetHiddenBeyond(FogHidesBeyond(cam));
  queue_.SetInterpolated(&corrections_);
  for (Renderer* r : Renderer::all()) {
    if (!r->enabled() || r->destroying() || !r->gameObject()->activeInHierarchy()) continue;
    if (!(cam.cullingMask & (1u << (r->gameObject()->layer() & 31)))) continue;
    r->Collect(queue_, cam);
  }
  queue_.Finish();
  cur_.culledByFog += queue_.culledByFog();
}

void RenderSystem::Render() {
  cur_ = RenderStats{};
  BeginFrame();
  // Cleared once before the camera loop, so a mark made for one camera survives the next.
  for (Renderer* r : Renderer::all()) r->ClearVisible();
  GatherInterpolation();
  cams_.clear();
  for (Camera* c : Camera::registered())
    if (c->isActiveAndEnabled() && !c->destroying()) cams_.push_back(c);
  // Stable insertion sort by depth: a handful of cameras, and std::stable_sort would take a
  // heap buffer every frame.
  for (size_t i = 1; i < cams_.size(); ++i)
    for (size_t j = i; j > 0 && cams_[j]->depth < cams_[j - 1]->depth; --j) std::swap(cams_[j], cams_[j - 1]);
  for (Camera* c : cams_) {
    BuildQueue(*c);
    ++cur_.cameras;
    for (const DrawBatch& b : queue_.batches()) {
      ++cur_.drawCalls;
      if (b.instanced()) ++cur_.instancedBatches;
      cur_.instances += static_cast<int>(b.count);
    }
    cur_.triangles += queue_.triangleCount();
    DrawCamera(*c, queue_);
  }
  frameOpen_ = true;
}

void RenderSystem::EndFrame() {
  cur_.batches2D = static_cast<int>(Draw2D::batches().size());
  cur_.triangles2D = static_cast<int>(Draw2D::indices().size() / 3);
  Draw2DLayer();
  Draw2D::Clear();
  // Without a Render since the last call, cur_ still holds draw counts already added, and adding
  // them again would inflate the totals.
  if (!frameOpen_) return;
  frameOpen_ = false;
  last_ = cur_;
  ++totals_.frames;
  totals_.drawCalls += cur_.drawCalls;
  totals_.triangles += cur_.triangles;
  totals_.instances += cur_.instances;
  totals_.instancedBatches += cur_.instancedBatches;
  totals_.stateChanges += cur_.stateChanges;
}

void RenderSystem::SceneUnloading() { RenderSettings::Reset(); }

}  // namespace eng
