#pragma once
// Scenes for judging the engine's look on their own: "demo-render" and "demo-gui".
namespace game {
void RegisterRenderDemo();
void RegisterGuiDemo();
}  // namespace game
