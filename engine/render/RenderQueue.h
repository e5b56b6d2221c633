#pragma once
// The draws of one camera for one frame: items gathered from renderers, then sorted into
// batches. Items that share a mesh and an instancing material become one instanced batch.
// Opaque batches go nearest first, so hidden pixels fail the depth test before they are
// shaded; transparent ones go farthest first, so blending reads right.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

class Mesh;
class Material;
class Transform;

struct DrawItem {
  const Mesh* mesh;
  const Material* material;
  Matrix4x4 model;
  Color tint;
  float distance;  // from the camera to the pivot, for sorting transparent draws
  float depth;     // from the camera to the middle of the bounds, for sorting opaque draws
};

struct DrawBatch {
  const Mesh* mesh;
  const Material* material;
  uint32_t first;  // index into sortedItems()
  uint32_t count;
  bool instanced() const { return count > 1; }
};

class RenderQueue {
 public:
  RenderQueue();
  void Reset(const Vector3& cameraPosition, const Matrix4x4& viewProjection);
  // World matrix of a transform as drawn this frame (interpolated for moving bodies).
  Matrix4x4 DrawnMatrix(const Transform* t) const;
  void SetInterpolated(const std::vector<std::pair<const Transform*, Matrix4x4>>* corrections) {
    corrections_ = corrections;
  }
  // Anything wholly farther than this is all fog, the colour the camera clears to: it is not
  // drawn. 0 (the default after Reset) keeps everything in the view.
  void SetHiddenBeyond(float distance) { hiddenBeyond_ = distance; }
  // False when the sphere lies wholly outside the view or wholly in the fog.
  bool Visible(const Vector3& centre, float radius) const;
  // `depth` is the distance to the middle of the item's bounds (the pivot's when negative).
  void Add(const Mesh* mesh, const Material* material, const Matrix4x4& model, const Color& tint = Color::white(),
           float depth = -1.0f);
  // Sorts and groups; after this, batches() and sortedItems() describe the frame.
  void Finish();

  const std::vector<DrawItem>& sortedItems() const { return sorted_; }
  const std::vector<DrawBatch>& batches() const { return batches_; }
  const Vector3& cameraPosition() const { return cameraPos_; }
  int triangleCount() const;
  // Spheres that Visible() turned down because of the fog since the last Reset.
  int culledByFog() const { return culledByFog_; }

 private:
  std::vector<DrawItem> items_, sorted_;
  std::vector<uint32_t> order_;
  std::vector<DrawBatch> batches_;
  Vector3 cameraPos_;
  Vector4 planes_[6];
  float hiddenBeyond_ = 0.0f;
  mutable int culledByFog_ = 0;
  const std::vector<std::pair<const Transform*, Matrix4x4>>* corrections_ = nullptr;
};

}  // namespace eng
