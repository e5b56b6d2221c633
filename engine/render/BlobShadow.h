#pragma once
// A soft dark disc on the ground (y = groundHeight) under its object: it shrinks and fades
// as the object rises, so the player always sees where a jump will land.
#include "engine/render/Renderer.h"

namespace eng {

class BlobShadow : public Renderer {
 public:
  float radius = 0.6f;
  float groundHeight = 0.0f;
  float opacity = 0.45f;
  float fadeHeight = 6.0f;  // fully faded this high above the ground

  void Awake() override;
  void Collect(RenderQueue& q, const Camera& cam) override;
};

}  // namespace eng
