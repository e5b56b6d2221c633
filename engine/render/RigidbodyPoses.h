#pragma once
// The default pose provider for render interpolation: every dynamic Rigidbody in the world is
// drawn between its last two simulated poses.
namespace eng {

class RigidbodyPoses {
 public:
  // Sets the provider unless another one is already set.
  static void Install();
};

}  // namespace eng
