/*
 * Collects one camera's draw items and turns them into ordered batches. Reset must come first, as
 * it empties the lists and sets the planes that Visible tests; renderers then call Visible and
 * Add, and Finish sorts and groups. Batches refer to ranges of the sorted list, so both are valid
 * only together. The interpolation corrections are borrowed by pointer and survive Reset.
 */
#include "engine/render/RenderQueue.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace eng {

RenderQueue::RenderQueue() {
  items_.reserve(1024);
  sorted_.reserve(1024);
  order_.reserve(1024);
  batches_.reserve(256);
}

void RenderQueue::Reset(const Vector3& cameraPosition, const Matrix4x4& vp) {
  items_.clear();
  sorted_.clear();
  batches_.clear();
  cameraPos_ = cameraPosition;
  // Turns the fog limit off again, so SetHiddenBeyond has to be called after Reset.
  hiddenBeyond_ = 0.0f;
  culledByFog_ = 0;
  // Frustum planes from the view-projection rows (inside when a·p + d >= 0).
  auto row = [&](int r) { return Vector4{vp.at(r, 0), vp.at(r, 1), vp.at(r, 2), vp.at(r, 3)}; };
  Vector4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
  auto add = [](Vector4 a, Vector4 b, float s) {
    return Vector4{a.x + s * b.x, a.y + s * b.y, a.z + s * b.z, a.w + s * b.w};
  };
  // A point is inside when -w <= x <= w in clip space, and likewise for y and z; adding or
  // subtracting a row from the w row gives one plane for each side.
  planes_[0] = add(r3, r0, 1);
  planes_[1] = add(r3, r0, -1);
  planes_[2] = add(r3, r1, 1);
  planes_[3] = add(r3, r1, -1);
  planes_[4] = add(r3, r2, 1);
  planes_[5] = add(r3, r2, -1);
  for (Vector4& p : planes_) {
    float n = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
    // With a unit normal the plane value is a true distance, which Visible can compare with a
    // radius.
    if (n > 1e-8f) p = {p.x / n, p.y / n, p.z / n, p.w / n};
  }
}

bool RenderQueue::Visible(const Vector3& c, float radius) const {
  for (const Vector4& p : planes_)
    if (p.x * c.x + p.y * c.y + p.z * c.z + p.w < -radius) return false;
  if (hiddenBeyond_ > 0.0f && Vector3::Distance(c, cameraPos_) - radius > hiddenBeyond_) {
    ++culledByFog_;
    return false;
  }
  return true;
}

Matrix4x4 RenderQueue::DrawnMatrix(const Transform* t) const {
  const Matrix4x4& world = t->localToWorldMatrix();
  if (!corrections_ || corrections_->empty()) return world;
  // Walks up from the transform itself, so the nearest corrected ancestor wins and only one
  // correction is applied.
  for (const Transform* a = t; a; a = a->parent())
    for (const auto& [body, correction] : *corrections_)
      if (body == a) return correction * world;
  return world;
}

void RenderQueue::Add(const Mesh* mesh, const Material* material, const Matrix4x4& model, const Color& tint,
                      float depth) {
  Vector3 p{model.at(0, 3), model.at(1, 3), model.at(2, 3)};
  const float d = Vector3::Distance(p, cameraPos_);
  // The pivot distance stands in when no depth is given.
  items_.push_back(DrawItem{mesh, material, model, tint, d, depth < 0.0f ? d : depth});
}

void RenderQueue::Finish() {
  order_.resize(items_.size());
  // Sorting indices avoids moving whole items with their matrices, and the index breaks ties so
  // equal items keep the order they were added in.
  for (uint32_t i = 0; i < order_.size(); ++i) order_[i] = i;
  // Opaque first, grouped by material then mesh so shared pairs sit together, nearest first
  // within a group; transparent after, farthest first so blending reads right.
  std::sort(order_.begin(), order_.end(), [&](uint32_t ia, uint32_t ib) {
    const DrawItem& a = items_[ia];
    const DrawItem& b = items_[ib];
    bool ta = a.material->transparent(), tb = b.material->transparent();
    if (ta != tb) return !ta;
    if (ta) {
      if (a.distance != b.distance) return a.distance > b.distance;
      return ia < ib;
    }
    // Comparing addresses only brings equal materials together; the order between groups means
    // nothing here.
    if (a.material != b.material) return a.material < b.material;
    if (a.mesh != b.mesh) return a.mesh < b.mesh;
    if (a.depth != b.depth) return a.depth < b.depth;
    return ia < ib;
  });
  sorted_.clear();
  for (uint32_t i : order_) sorted_.push_back(items_[i]);
  batches_.clear();
  for (uint32_t i = 0; i < sorted_.size(); ++i) {
    const DrawItem& it = sorted_[i];
    if (!batches_.empty()) {
      DrawBatch& last = batches_.back();
      // Only neighbours merge. Transparent items sorted as A, B, A by distance stay three batches,
      // since joining the two A's would break the blending order.
      if (last.mesh == it.mesh && last.material == it.material && it.material->enableInstancing) {
        ++last.count;
        continue;
      }
    }
    batches_.push_back(DrawBatch{it.mesh, it.material, i, 1});
  }
  // Opaque batches by their material's queue, then nearest first by their nearest item (the
  // first of each, as sorted above); ties keep the grouped order. std::sort works in place: no
  // buffer per frame.
  auto opaqueEnd =
      std::find_if(batches_.begin(), batches_.end(), [](const DrawBatch& b) { return b.material->transparent(); });
  // Moving batches leaves the sorted items alone, so each batch's first index still points at its
  // own range.
  std::sort(batches_.begin(), opaqueEnd, [&](const DrawBatch& a, const DrawBatch& b) {
    if (a.material->renderQueue != b.material->renderQueue) return a.material->renderQueue < b.material->renderQueue;
    const float da = sorted_[a.first].depth, db = sorted_[b.first].depth;
    return da != db ? da < db : a.first < b.first;
  });
}

int RenderQueue::triangleCount() const {
  int n = 0;
  for (const DrawBatch& b : batches_) n += b.mesh->triangleCount() * static_cast<int>(b.count);
  return n;
}

}  // namespace eng
