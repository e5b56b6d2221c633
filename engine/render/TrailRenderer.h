#pragma once
// A ribbon left behind a moving object: points older than `time` fade away; width and colour
// run from start to end along the trail. Rockets' flames and magnet streaks.
#include <memory>
#include <vector>

#include "engine/render/Renderer.h"

namespace eng {

class Mesh;

class TrailRenderer : public Renderer {
 public:
  float time = 0.5f;  // seconds a point lives
  float startWidth = 0.5f;
  float endWidth = 0.0f;
  Color startColor = Color::white();
  Color endColor = Color::white().WithAlpha(0.0f);
  float minVertexDistance = 0.1f;
  bool emitting = true;
  bool autodestruct = false;

  TrailRenderer();
  void Awake() override;
  void LateUpdate() override;
  void Collect(RenderQueue& q, const Camera& cam) override;
  // Forgets every point (after a teleport, so no ribbon spans the jump).
  void Clear();
  int positionCount() const { return static_cast<int>(points_.size()); }

 private:
  struct Point {
    Vector3 position;
    double born;
  };
  void Rebuild(const Vector3& cameraPos);
  std::vector<Point> points_;  // oldest first
  std::shared_ptr<Mesh> mesh_;
};

}  // namespace eng
