/*
 * Drives the GUI through what the last repaint recorded. Find searches those commands,
 * ScreenPointOf turns the match into an input position, and Click queues pointer events there and
 * lets RunFrames play them through the engine. A repaint must therefore have run before anything
 * can be found.
 */
#include "engine/gui/GuiTesting.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/gui/GuiSystem.h"
#include "engine/gui/RichText.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Draw2D.h"
#include "engine/services/Application.h"

namespace eng::GuiTest {

namespace {
bool Matches(const GuiDrawCommand& c, std::string_view key) {
  if (!c.name.empty() && c.name == key) return true;
  if (c.text == key) return true;
  return c.text.find('<') != std::string::npos && RichText::Strip(c.text) == key;
}
// Total time carries over from one RunFrames call to the next, so the engine sees one continuous
// clock.
double& Clock() {
  static double t = 0;
  return t;
}
}  // namespace

const GuiDrawList& LastRepaint() { return GuiSystem::Get().drawList(); }

const GuiDrawCommand* Find(std::string_view key) {
  auto cmds = LastRepaint().commands();
  // Drawn last is on top, so search from the end.
  for (size_t i = cmds.size(); i-- > 0;)
    if (cmds[i].interactive && Matches(cmds[i], key)) return &cmds[i];
  for (size_t i = cmds.size(); i-- > 0;)
    if (Matches(cmds[i], key)) return &cmds[i];
  return nullptr;
}

std::optional<Vector2> ScreenPointOf(std::string_view key) {
  const GuiDrawCommand* c = Find(key);
  if (!c) return std::nullopt;
  Rect v = c->Visible();
  if (v.width <= 0 || v.height <= 0) return std::nullopt;
  Vector2 p = v.center();
  // Undoes the y flip in GuiSystem::RunPasses: 100 from the top of a 720 high screen becomes 620.
  return Vector2{p.x, static_cast<float>(Screen::height) - p.y};
}

void RunFrames(int frames, double dt) {
  for (int i = 0; i < frames; ++i) {
    Clock() += dt;
    Input::BeginFrame();
    Engine::Get().Frame(dt, Clock());
    // Without this the triangles of successive frames would pile up.
    Draw2D::Clear();
  }
}

bool Click(std::string_view key, int framesAfter) {
  auto at = ScreenPointOf(key);
  if (!at) return false;
  Input::PushEvent({InputEvent::PointerDown, 0, *at, KeyCode::None});
  Input::PushEvent({InputEvent::PointerUp, 0, *at, KeyCode::None});
  // Input splits a press and its release over two frames.
  RunFrames(2 + framesAfter);
  return true;
}

void InstallScriptLocator() {
  ScriptedInput::SetControlLocator([](const std::string& key) { return ScreenPointOf(key); });
}

}  // namespace eng::GuiTest
