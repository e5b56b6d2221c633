#include "engine/render/RigidbodyPoses.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/RenderInterpolation.h"

namespace eng {

namespace {
// Bodies found by walking the scene, walked again only when objects or components change.
struct Cache {
  size_t objects = ~size_t{0}, components = ~size_t{0};
  std::vector<Ref<Rigidbody>> bodies;
};
Cache& C() {
  static Cache c;
  return c;
}

void Refresh() {
  Engine& e = Engine::Get();
  Cache& c = C();
  if (c.objects == e.Objects().size() && c.components == e.ComponentCount()) return;
  c.objects = e.Objects().size();
  c.components = e.ComponentCount();
  c.bodies.clear();
  for (GameObject* g : e.Objects())
    if (!g->destroying())
      if (Rigidbody* rb = g->GetComponent<Rigidbody>()) c.bodies.emplace_back(rb);
}

// Farther than this from the last step means the game moved the body itself (a teleport, a
// respawn): draw it where it is rather than sliding from the stale pose.
constexpr float kTeleport = 1e-3f;
}  // namespace

void RigidbodyPoses::Install() {
  if (RenderInterpolation::HasProvider()) return;
  RenderInterpolation::SetProvider([](float alpha, std::vector<InterpolatedPose>& out) {
    Refresh();
    for (const Ref<Rigidbody>& r : C().bodies) {
      Rigidbody* rb = r.get();
      if (!rb || rb->destroying() || rb->isKinematic() || !rb->inWorld() || !rb->isActiveAndEnabled()) continue;
      Transform* t = rb->transform();
      if ((t->position() - rb->currentPosition()).sqrMagnitude() > kTeleport * kTeleport) continue;
      out.push_back({t, Vector3::Lerp(rb->previousPosition(), rb->currentPosition(), alpha),
                     Quaternion::Slerp(rb->previousRotation(), rb->currentRotation(), alpha)});
    }
  });
}

}  // namespace eng
