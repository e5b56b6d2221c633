#pragma once
#include <cstdint>
#include <string>

#include "engine/backend/Backend.h"

namespace eng {

class ScriptedInput;

struct LoopConfig {
  int64_t maxFrames = -1;        // stop after this many frames
  double maxGameSeconds = -1.0;  // stop once the unscaled clock reaches this (a paused game still stops)
  double fixedDt = 0.0;          // > 0: every frame lasts exactly this long (deterministic)
  ScriptedInput* script = nullptr;
  std::string screenshotPath;  // written from the last frame (window backends)
};

struct LoopStats {
  int64_t frames = 0;
  double wallSeconds = 0.0;
  bool windowClosed = false;
  bool screenshotWritten = false;
  double startTime = 0.0, lastTime = 0.0;
  int64_t lastTick = 0;
};

// Something that takes part in every frame of the loop: a run's recorder reads what each
// frame ran on, a replay being watched supplies the frames instead of the clock and player.
class FrameTap {
 public:
  virtual ~FrameTap() = default;
  // Frames of the tap to run in this loop iteration (a replay at 2x runs two); 0 runs none.
  virtual int FramesToRun() { return 1; }
  // Before each frame: may replace its duration and queue its input.
  virtual void BeforeFrame(double& /*dt*/) {}
  // After Input::BeginFrame: the duration and Input::FrameEvents() this frame runs on.
  virtual void FrameInput(double /*dt*/) {}
  virtual void AfterFrame() {}
  // False ends the loop (a replay checked headless has no frames left).
  virtual bool KeepRunning() { return true; }
};

class FrameLoop {
 public:
  // Window frame times are kept to whole ticks of 1/10000 s, so a recorded run's durations
  // are small whole numbers that replay exactly.
  static constexpr double kTicksPerSecond = 10000.0;
  static void AddTap(FrameTap* t);
  static void RemoveTap(FrameTap* t);
  // Runs frames until a limit is reached, the window closes or the game quits.
  static LoopStats Run(Backend& backend, const LoopConfig& cfg);
  // The pieces of Run for platforms that own the loop and call back once a frame (the browser):
  // Begin once, then RunOne each frame until it returns false, then Finish once.
  static void Begin(Backend& backend, LoopStats& st);
  static bool RunOne(Backend& backend, const LoopConfig& cfg, LoopStats& st);
  static void Finish(Backend& backend, const LoopConfig& cfg, LoopStats& st);
  // One frame of the loop with a given duration (tests and benchmarks).
  static void Step(Backend& backend, double dt, ScriptedInput* script = nullptr);
};

}  // namespace eng
