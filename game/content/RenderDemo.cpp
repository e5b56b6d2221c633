#include "engine/core/Engine.h"
#include "game/content/Demos.h"

namespace game {
// Filled in with the renderer.
void RegisterRenderDemo() { eng::Engine::Get().RegisterScene("demo-render", [] {}); }
}  // namespace game
