// Any text given as an input script is refused with a line number or gives actions whose
// times, positions, notches and drags are finite, in range and in order, and that feed without
// harm (libFuzzer's memory limit catches a script that allocates by its numbers).
#include <cmath>

#include "FuzzSupport.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Preparar();
  eng::ScriptedInput s;
  std::string error;
  if (!s.Parse(std::string(fuzz::Texto(data, size)), error)) {
    if (error.find("script line ") != 0) __builtin_trap();
    return 0;
  }
  double previous = 0;
  for (const auto& a : s.actions()) {
    if (!std::isfinite(a.time) || a.time < 0 || a.time > 1e7 + 1 || a.time < previous) __builtin_trap();
    if (!std::isfinite(a.position.x) || !std::isfinite(a.position.y)) __builtin_trap();
    if (std::fabs(a.position.x) > 16384 || std::fabs(a.position.y) > 16384) __builtin_trap();
    if (!std::isfinite(a.amount) || std::fabs(a.amount) > 100) __builtin_trap();
    if (a.kind == eng::ScriptedInput::Action::Drag) {
      if (!std::isfinite(a.duration) || a.duration < 0 || a.duration > 1e7) __builtin_trap();
      if (std::fabs(a.position.x + a.delta.x) > 16384 || std::fabs(a.position.y + a.delta.y) > 16384) __builtin_trap();
    }
    previous = a.time;
  }
  s.Feed(1e8, {720, 1280});
  s.Feed(1e8 + 1, {720, 1280});
  if (!s.finished()) __builtin_trap();
  eng::Input::Reset();
  return 0;
}
