#include "engine/backend/FrameLoop.h"

#include <optional>

#include "engine/backend/Report.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/services/Application.h"
#include "engine/services/PlayerPrefs.h"
#include "engine/services/StartupTimer.h"

namespace eng {

// One frame of the program:
//   backend events → scripted input due by this frame → Input::BeginFrame →
//   Engine::Frame (starts, fixed steps with physics, Update, routines, LateUpdate, render,
//   GUI passes, deferred destroys, scene load) → present → preference auto-flush.
void FrameLoop::Step(Backend& backend, double dt, ScriptedInput* script) {
  if (script)
    script->Feed(Time::unscaledTime + dt, {static_cast<float>(Screen::width), static_cast<float>(Screen::height)});
  Input::BeginFrame();
  Engine::Get().Frame(dt, backend.Now());
  backend.Present();
  StartupTimer::FirstFrameShown();
  PlayerPrefs::Tick(backend.Now());
}

void FrameLoop::Begin(Backend& backend, LoopStats& st) {
  Report::AddSection("startup", [] { return StartupTimer::ToJson(); });
  st = LoopStats{};
  st.startTime = st.lastTime = backend.Now();
}

bool FrameLoop::RunOne(Backend& backend, const LoopConfig& cfg, LoopStats& st) {
  if (!backend.PollEvents()) {
    st.windowClosed = true;
    return false;
  }
  double now = backend.Now();
  double dt = cfg.fixedDt > 0 ? cfg.fixedDt : now - st.lastTime;
  st.lastTime = now;
  bool lastFrame = cfg.maxFrames >= 0 && st.frames + 1 >= cfg.maxFrames;
  {
    std::optional<StartupTimer::Phase> first;
    if (!StartupTimer::firstFrameShown()) first.emplace(StartupTimer::kFirstFrame);
    Step(backend, dt, cfg.script);
  }
  ++st.frames;
  if (lastFrame) return false;
  if (cfg.maxGameSeconds >= 0 && Time::unscaledTime >= cfg.maxGameSeconds - 1e-9) return false;
  if (Application::quitRequested()) return false;
  if (cfg.script && cfg.script->quitRequested()) return false;
  return true;
}

LoopStats FrameLoop::Run(Backend& backend, const LoopConfig& cfg) {
  LoopStats st;
  Begin(backend, st);
  if (!cfg.screenshotPath.empty()) backend.KeepFrames(true);
  while (RunOne(backend, cfg, st)) {
  }
  Finish(backend, cfg, st);
  return st;
}

void FrameLoop::Finish(Backend& backend, const LoopConfig& cfg, LoopStats& st) {
  if (!cfg.screenshotPath.empty()) {
    st.screenshotWritten = backend.SaveScreenshot(cfg.screenshotPath);
    if (!st.screenshotWritten) Log::Error("no screenshot written to " + cfg.screenshotPath + " (needs a window)");
  }
  st.wallSeconds = backend.Now() - st.startTime;
  Engine::Get().BroadcastApplicationQuit();
  PlayerPrefs::Save();
}

}  // namespace eng
