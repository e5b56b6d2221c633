/*
 * Stores each object's local pose and derives the world pose from it when asked. Setters write
 * local values, converting world input through the parent, and MarkDirty then flags the whole
 * subtree. The world getters go through UpdateWorld, which brings the parent up to date first.
 * SetParent keeps the parent pointer and the parent's child list in step.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace eng {

// Does not stop at a transform that is already dirty, because its version must still move on with
// each change. The cost therefore grows with the number of descendants.
void Transform::MarkDirty() {
  dirty_ = true;
  ++version_;
  ++changeCount_;
  for (Transform* c : children_) c->MarkDirty();
}

void Transform::UpdateWorld() const {
  if (!dirty_) return;
  Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
  if (parent_) {
    world_ = parent_->localToWorldMatrix() * local;
    // Kept apart from the matrix, whose axes also carry scale. Normalising stops rounding errors
    // from growing down a long chain.
    worldRotation_ = (parent_->rotation() * localRotation_).Normalized();
    // A product per axis, so it cannot express the shear of a rotated child under an unevenly
    // scaled parent.
    worldScale_ = Vector3::Scale(parent_->lossyScale(), localScale_);
  } else {
    world_ = local;
    worldRotation_ = localRotation_;
    worldScale_ = localScale_;
  }
  dirty_ = false;
}

const Matrix4x4& Transform::localToWorldMatrix() const {
  UpdateWorld();
  return world_;
}

Vector3 Transform::position() const {
  UpdateWorld();
  return {world_.at(0, 3), world_.at(1, 3), world_.at(2, 3)};
}

Quaternion Transform::rotation() const {
  UpdateWorld();
  return worldRotation_;
}

Vector3 Transform::lossyScale() const {
  UpdateWorld();
  return worldScale_;
}

void Transform::SetPosition(const Vector3& p) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
  MarkDirty();
}

void Transform::SetRotation(const Quaternion& q) {
  // World rotation is parent times local, so the parent's inverse goes on the left. With the
  // parent turned 90 degrees about y and q 120 about y, the local turn is 30.
  localRotation_ = parent_ ? (parent_->rotation().Inverse() * q).Normalized() : q.Normalized();
  MarkDirty();
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
  localRotation_ = parent_ ? (parent_->rotation().Inverse() * q).Normalized() : q.Normalized();
  MarkDirty();
}

void Transform::SetLocalPosition(const Vector3& p) {
  localPosition_ = p;
  MarkDirty();
}

void Transform::SetLocalRotation(const Quaternion& q) {
  localRotation_ = q.Normalized();
  MarkDirty();
}

void Transform::SetLocalScale(const Vector3& s) {
  localScale_ = s;
  MarkDirty();
}

void Transform::SetLocalPose(const Vector3& p, const Quaternion& q, const Vector3& s) {
  localPosition_ = p;
  localRotation_ = q.Normalized();
  localScale_ = s;
  MarkDirty();
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
  // Rotation and scale are inverted separately: cheaper and exact for unsheared transforms.
  Vector3 s = lossyScale();
  Vector3 d = rotation().Inverse() * (p - position());
  // An axis scaled to zero is divided by 1 instead, which keeps the result finite. An offset of 6
  // under a scale of 2 gives 3.
  auto safe = [](float v) { return std::fabs(v) < 1e-12f ? 1.0f : v; };
  return {d.x / safe(s.x), d.y / safe(s.y), d.z / safe(s.z)};
}

void Transform::Translate(const Vector3& d, Space space) {
  SetPosition(position() + (space == Space::Self ? rotation() * d : d));
}

void Transform::SetParent(Transform* p, bool worldPositionStays) {
  // Parenting to itself or a descendant would close a loop that MarkDirty and root() could not
  // leave.
  if (p == parent_ || p == this || (p && p->IsChildOf(this))) return;
  // Read before the links change, since a dirty transform would otherwise compute its old pose
  // from the new parent.
  Vector3 wp = position();
  Quaternion wr = rotation();
  Vector3 ws = lossyScale();
  if (parent_) std::erase(parent_->children_, this);
  parent_ = p;
  if (p) p->children_.push_back(this);
  if (worldPositionStays) {
    if (p) {
      localPosition_ = p->InverseTransformPoint(wp);
      localRotation_ = (p->rotation().Inverse() * wr).Normalized();
      Vector3 ps = p->lossyScale();
      auto safe = [](float v) { return std::fabs(v) < 1e-12f ? 1.0f : v; };
      localScale_ = {ws.x / safe(ps.x), ws.y / safe(ps.y), ws.z / safe(ps.z)};
    } else {
      localPosition_ = wp;
      localRotation_ = wr;
      localScale_ = ws;
    }
  }
  MarkDirty();
  gameObject()->OnParentChanged();
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

// Takes the first child with a matching name at each level and does not go back: if two children
// are called "a" and only the second holds "b", "a/b" finds nothing.
Transform* Transform::Find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : cur->children_)
      if (c->gameObject()->name() == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    cur = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  // An empty path gives null, not this transform.
  return const_cast<Transform*>(cur == this ? nullptr : cur);
}

// Searches a child's whole subtree before its next sibling, so a deep match in the first child
// beats a direct second child.
Transform* Transform::FindDeep(std::string_view name) const {
  for (Transform* c : children_) {
    if (c->gameObject()->name() == name) return c;
    if (Transform* d = c->FindDeep(name)) return d;
  }
  return nullptr;
}

// A transform counts as a child of itself; SetParent relies on that order of walking up from the
// candidate.
bool Transform::IsChildOf(const Transform* p) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == p) return true;
  return false;
}

}  // namespace eng
