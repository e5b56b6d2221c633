/*
 * Advances the texture offset of the renderer's sharedMaterial() each frame, so anything else
 * drawn with that same material object scrolls too; the offset accumulates without being wrapped
 * here.
 */
#include "game/run/AnimarUV.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace game {

void AnimarUV::Update() {
  if (uvX == 0.0f && uvY == 0.0f) return;
  eng::Renderer* r = gameObject()->GetComponent<eng::Renderer>();
  eng::Material* m = r ? r->sharedMaterial() : nullptr;
  if (!m) return;
  eng::Vector2 o = m->mainTextureOffset();
  if (uvX != 0.0f) o.x += uvX * eng::Time::deltaTime;
  if (uvY != 0.0f) o.y += uvY * eng::Time::deltaTime;
  m->SetMainTextureOffset(o);
}

}  // namespace game
