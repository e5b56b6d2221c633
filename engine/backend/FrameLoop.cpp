/*
 * Drives the game frame by frame on a backend and decides when to stop. Run calls Begin once,
 * RunOne until it returns false, then Finish; RunOne polls events, turns the clock into a duration
 * and calls Step as often as the taps ask. LoopStats carries the last tick from one call to the
 * next, so the same object must go through all three. The tap list is shared by the whole process
 * and holds plain pointers, so a tap has to be removed before it is destroyed.
 */
#include "engine/backend/FrameLoop.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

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

namespace {
std::vector<FrameTap*>& Taps() {
  static std::vector<FrameTap*> t;
  return t;
}
// Rounds to the nearest tick: 0.01667 s becomes 167.
int64_t Tick(double seconds) { return static_cast<int64_t>(std::llround(seconds * FrameLoop::kTicksPerSecond)); }
}  // namespace

void FrameLoop::AddTap(FrameTap* t) {
  if (std::find(Taps().begin(), Taps().end(), t) == Taps().end()) Taps().push_back(t);
}
void FrameLoop::RemoveTap(FrameTap* t) { std::erase(Taps(), t); }

// One frame of the program:
//   backend events → scripted input due by this frame → Input::BeginFrame →
//   Engine::Frame (starts, fixed steps with physics, Update, routines, LateUpdate, render,
//   GUI passes, deferred destroys, scene load) → present → preference auto-flush.
void FrameLoop::Step(Backend& backend, double dt, ScriptedInput* script) {
  // Walked by index: a tap may add or remove taps (a recorder finishing, a replay ending).
  for (size_t i = 0; i < Taps().size(); ++i) Taps()[i]->BeforeFrame(dt);
  if (script)
    script->Feed(Time::unscaledTime + dt, {static_cast<float>(Screen::width), static_cast<float>(Screen::height)});
  Input::BeginFrame();
  for (size_t i = 0; i < Taps().size(); ++i) Taps()[i]->FrameInput(dt);
  Engine::Get().Frame(dt, backend.Now());
  for (size_t i = 0; i < Taps().size(); ++i) Taps()[i]->AfterFrame();
  if (!Engine::Get().renderSkipped()) backend.Present();
  StartupTimer::FirstFrameShown();
  PlayerPrefs::Tick(backend.Now());
}

void FrameLoop::Begin(Backend& backend, LoopStats& st) {
  Report::AddSection("startup", [] { return StartupTimer::ToJson(); });
  st = LoopStats{};
  st.startTime = st.lastTime = backend.Now();
  st.lastTick = Tick(st.lastTime);
}

bool FrameLoop::RunOne(Backend& backend, const LoopConfig& cfg, LoopStats& st) {
  if (!backend.PollEvents()) {
    st.windowClosed = true;
    return false;
  }
  double now = backend.Now();
  const int64_t tick = Tick(now);
  // Clock readings are rounded, not their differences, so rounding errors do not add up: readings
  // of 0.01667 and 0.03333 s are ticks 167 and 333, a frame of 0.0166 s.
  double dt = cfg.fixedDt > 0 ? cfg.fixedDt : static_cast<double>(tick - st.lastTick) / kTicksPerSecond;
  st.lastTime = now;
  st.lastTick = tick;
  // Counts the iteration about to run: with maxFrames 3 it is true when frames is 2. A limit of 0
  // still runs one.
  bool lastFrame = cfg.maxFrames >= 0 && st.frames + 1 >= cfg.maxFrames;
  int n = 1;
  // The last tap with an answer other than 1 wins; a negative answer counts as 0, and then nothing
  // is stepped or presented.
  for (FrameTap* t : Taps())
    if (int k = t->FramesToRun(); k != 1) n = std::max(k, 0);
  {
    std::optional<StartupTimer::Phase> first;
    if (!StartupTimer::firstFrameShown()) first.emplace(StartupTimer::kFirstFrame);
    // Only the last of several frames in one iteration is drawn.
    for (int i = 0; i < n; ++i) {
      Engine::Get().SetRenderSkipped(i + 1 < n);
      Step(backend, dt, cfg.script);
    }
    Engine::Get().SetRenderSkipped(false);
  }
  ++st.frames;
  for (size_t i = 0; i < Taps().size(); ++i)
    if (!Taps()[i]->KeepRunning()) return false;
  if (lastFrame) return false;
  // The slack keeps a sum of durations that lands a hair under the limit from costing one more
  // frame.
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
  // Comes before the save, so that preferences set while quitting are written too.
  Engine::Get().BroadcastApplicationQuit();
  PlayerPrefs::Save();
}

}  // namespace eng
