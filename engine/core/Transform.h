#pragma once
// Position, rotation and scale in a parent/child hierarchy. World values are cached and
// recomputed on demand; every change bumps a version the physics world compares against.
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

enum class Space { World, Self };

class Transform final : public Component {
 public:
  // World pose.
  Vector3 position() const;
  void SetPosition(const Vector3& p);
  Quaternion rotation() const;
  void SetRotation(const Quaternion& q);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void SetEulerAngles(const Vector3& e) { SetRotation(Quaternion::Euler(e)); }
  Vector3 lossyScale() const;
  void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

  // Local pose.
  const Vector3& localPosition() const { return localPosition_; }
  void SetLocalPosition(const Vector3& p);
  const Quaternion& localRotation() const { return localRotation_; }
  void SetLocalRotation(const Quaternion& q);
  void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Quaternion::Euler(e)); }
  const Vector3& localScale() const { return localScale_; }
  void SetLocalScale(const Vector3& s);
  void SetLocalPose(const Vector3& p, const Quaternion& q, const Vector3& s);

  Vector3 forward() const { return rotation() * Vector3::forward(); }
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }

  const Matrix4x4& localToWorldMatrix() const;
  Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().Inverse(); }
  Vector3 InverseTransformPoint(const Vector3& p) const;

  void Translate(const Vector3& d, Space space = Space::Self);

  // Hierarchy. worldPositionStays keeps the world pose; otherwise the local pose is kept.
  Transform* parent() const { return parent_; }
  void SetParent(Transform* p, bool worldPositionStays = true);
  Transform* root();
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int i) const { return children_[static_cast<size_t>(i)]; }
  const std::vector<Transform*>& children() const { return children_; }
  // A direct child by name, or a path "a/b/c".
  Transform* Find(std::string_view nameOrPath) const;
  // Any descendant by name, depth first.
  Transform* FindDeep(std::string_view name) const;
  bool IsChildOf(const Transform* p) const;

  // Bumped whenever this transform's world pose changes (its own or a parent's).
  unsigned version() const { return version_; }
  // Bumped by any pose change of any transform: lets the physics world skip a sync when nothing moved.
  static unsigned changeCount() { return changeCount_; }

 private:
  friend class GameObject;
  friend class Engine;
  void MarkDirty();
  void UpdateWorld() const;

  Vector3 localPosition_;
  Quaternion localRotation_;
  Vector3 localScale_ = Vector3::one();
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  mutable Matrix4x4 world_;
  mutable Quaternion worldRotation_;
  mutable Vector3 worldScale_ = Vector3::one();
  mutable bool dirty_ = true;
  unsigned version_ = 1;
  static inline unsigned changeCount_ = 0;
};

}  // namespace eng
