#pragma once
// The engine system that runs the GUI passes each frame: one OnGUI pass per input event of
// the frame (topmost first), then the repaint (canvases, then OnGUI bottom to top), which
// fills Draw2D and the headless draw list.
#include "engine/core/Engine.h"
#include "engine/gui/GuiDrawList.h"

namespace eng {

class Canvas;

class GuiSystem final : public EngineSystem {
 public:
  // Registers the system with the engine (idempotent); linking the GUI does it at start-up.
  static GuiSystem& Install();
  static GuiSystem& Get();

  int Order() const override { return 100; }
  void GUI() override;
  void SceneUnloading() override;

  // The last repaint's commands.
  const GuiDrawList& drawList() const { return drawList_; }
  // Runs the passes now (tests that build their own frame).
  void RunPasses();

  void AddCanvas(Canvas* c);
  void RemoveCanvas(Canvas* c);

 private:
  GuiDrawList drawList_;
};

}  // namespace eng
