#include "engine/core/Engine.h"
#include "game/content/Demos.h"

namespace game {
// Filled in with the GUI.
void RegisterGuiDemo() { eng::Engine::Get().RegisterScene("demo-gui", [] {}); }
}  // namespace game
