#include "engine/render/Light.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace eng {

namespace {
std::vector<Light*>& Lights() {
  static std::vector<Light*> v;
  return v;
}
}  // namespace

Vector3 Light::direction() const { return transform()->forward().normalized(); }

void Light::OnEnable() {
  if (std::find(Lights().begin(), Lights().end(), this) == Lights().end()) Lights().push_back(this);
}
void Light::OnDisable() { std::erase(Lights(), this); }

Light* Light::main() { return Lights().empty() ? nullptr : Lights().front(); }
const std::vector<Light*>& Light::all() { return Lights(); }

Vector3 Light::DefaultDirection() {
  // Sun high on the runner's left (+z) and a little behind: faces towards +x read bright,
  // the lane-side faces get the shade that shows their shape.
  return Vector3(0.35f, -0.8f, -0.5f).normalized();
}

}  // namespace eng
