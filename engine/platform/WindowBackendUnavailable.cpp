// Placeholder until the SDL window backend is built: asking for a window reports that none
// can be opened, and the program falls back to running headless.
#include "engine/core/Log.h"
#include "engine/platform/Backend.h"

namespace eng {
std::unique_ptr<Backend> CreateWindowBackend(const WindowConfig&) {
  Log::Warning("this build has no window backend; running headless");
  return nullptr;
}
}  // namespace eng
