#pragma once
// A Bullet shape whose bounding box is a little larger than the shape. Bullet drops the contact
// of a compound body's part as soon as the part's box stops touching the other shape's box, so
// a capsule resting exactly on the ground would lose its contact (and fall for a step) whenever
// the gap reached zero. The pad keeps the pair alive within the contact threshold.
#include "engine/physics/BulletHeaders.h"

namespace eng {

inline constexpr float kShapeAabbPad = 0.02f;

template <class Shape>
class PaddedShape final : public Shape {
 public:
  using Shape::Shape;
  void getAabb(const btTransform& t, btVector3& aabbMin, btVector3& aabbMax) const override {
    Shape::getAabb(t, aabbMin, aabbMax);
    btVector3 pad(kShapeAabbPad, kShapeAabbPad, kShapeAabbPad);
    aabbMin -= pad;
    aabbMax += pad;
  }
};

}  // namespace eng
