/*
 * Keeps one process-wide pose provider and forwards requests to it. Gather empties the caller's
 * list first, so no stale poses remain when none is set.
 */
#include "engine/render/RenderInterpolation.h"

namespace eng {

namespace {
RenderInterpolation::Provider& P() {
  static RenderInterpolation::Provider p;
  return p;
}
}  // namespace

void RenderInterpolation::SetProvider(Provider p) { P() = std::move(p); }
bool RenderInterpolation::HasProvider() { return static_cast<bool>(P()); }
void RenderInterpolation::Gather(float alpha, std::vector<InterpolatedPose>& out) {
  out.clear();
  if (P()) P()(alpha, out);
}

}  // namespace eng
