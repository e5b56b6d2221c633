#pragma once
#include <string>

#include "engine/platform/Backend.h"

namespace eng {

class ScriptedInput;

struct LoopConfig {
  long maxFrames = -1;           // stop after this many frames
  double maxGameSeconds = -1.0;  // stop once the unscaled clock reaches this (a paused game still stops)
  double fixedDt = 0.0;          // > 0: every frame lasts exactly this long (deterministic)
  ScriptedInput* script = nullptr;
  std::string screenshotPath;  // written from the last frame (window backends)
};

struct LoopStats {
  long frames = 0;
  double wallSeconds = 0.0;
  bool windowClosed = false;
  bool screenshotWritten = false;
};

class FrameLoop {
 public:
  // Runs frames until a limit is reached, the window closes or the game quits.
  static LoopStats Run(Backend& backend, const LoopConfig& cfg);
  // One frame of the loop with a given duration (tests and benchmarks).
  static void Step(Backend& backend, double dt, ScriptedInput* script = nullptr);
};

}  // namespace eng
