#pragma once
// Headless helpers for tests and scripts: read the last repaint, find a control by its text or
// control name, and click it through the input path (pointer events at its centre).
#include <optional>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/gui/GuiDrawList.h"

namespace eng::GuiTest {

const GuiDrawList& LastRepaint();
// The topmost interactive control whose text (tags removed) or name equals `textOrName`; else
// any drawn command with that text or name.
const GuiDrawCommand* Find(std::string_view textOrName);
// The centre of that control's visible part in screen pixels, bottom-left origin (Input's).
std::optional<Vector2> ScreenPointOf(std::string_view textOrName);
// Runs whole engine frames of `dt` seconds: input, the frame, and clearing Draw2D as a
// renderer would.
void RunFrames(int frames, double dt = 1.0 / 60.0);
// Presses and releases the control at its centre (two frames) and runs `framesAfter` more.
// False when no such control is on screen.
bool Click(std::string_view textOrName, int framesAfter = 1);
// Makes `--script` "click <text>" find controls through the draw list.
void InstallScriptLocator();

}  // namespace eng::GuiTest
