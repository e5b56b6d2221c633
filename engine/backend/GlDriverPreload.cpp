#include "engine/backend/GlDriverPreload.h"

#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

#include "engine/services/Threads.h"

#if defined(__linux__) && !defined(__EMSCRIPTEN__) && !defined(__ANDROID__)
#define ZAN_GL_PRELOAD 1
#include <dlfcn.h>
#endif

namespace eng {

namespace {

struct State {
  std::mutex m;
  std::thread helper;
  std::condition_variable released;
  bool started = false;
  bool release = false;
};

State& S() {
  static State s;
  return s;
}

#ifdef ZAN_GL_PRELOAD
// Only the X11 path loads a driver this way; Wayland, KMS or the offscreen driver would not use it.
bool WantsX11() {
  if (const char* off = std::getenv("ZAN_GL_PRELOAD"); off && std::strcmp(off, "0") == 0) return false;
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) return false;
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  return !driver || !*driver || std::strcmp(driver, "x11") == 0;
}

// The libraries are looked up by name, as the window code does, so that nothing here links
// against X11 or GL: the same libraries are then shared with the window's.
void Load(State& s) {
  void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
  void* gl = dlopen("libGL.so.1", RTLD_NOW | RTLD_LOCAL);
  if (!x11 || !gl) return;
  using OpenFn = void* (*)(const char*);
  using ScreenFn = int (*)(void*);
  using CloseFn = int (*)(void*);
  using QueryFn = const char* (*)(void*, int);
  auto open = reinterpret_cast<OpenFn>(dlsym(x11, "XOpenDisplay"));
  auto screen = reinterpret_cast<ScreenFn>(dlsym(x11, "XDefaultScreen"));
  auto close = reinterpret_cast<CloseFn>(dlsym(x11, "XCloseDisplay"));
  auto query = reinterpret_cast<QueryFn>(dlsym(gl, "glXQueryExtensionsString"));
  if (!open || !screen || !close || !query) return;
  void* dpy = open(nullptr);
  if (!dpy) return;
  // Asking a screen for its GL extensions makes the GL library pick its vendor library and
  // start that screen's driver: the loading is done, and stays, for the window's connection.
  query(dpy, screen(dpy));
  // Closing the connection before the window holds the driver too would unload it again.
  {
    std::unique_lock<std::mutex> lock(s.m);
    s.released.wait(lock, [&s] { return s.release; });
  }
  close(dpy);
}
#endif

}  // namespace

void GlDriverPreload::Start() {
#ifdef ZAN_GL_PRELOAD
  if constexpr (!kHasThreads) return;
  State& s = S();
  if (s.started || !WantsX11()) return;
  s.started = true;
  s.helper = std::thread([&s] { Load(s); });
#endif
}

void GlDriverPreload::Release() {
  State& s = S();
  {
    std::lock_guard<std::mutex> lock(s.m);
    s.release = true;
  }
  s.released.notify_all();
}

void GlDriverPreload::Finish() {
  Release();
  State& s = S();
  if (s.helper.joinable()) s.helper.join();
}

}  // namespace eng
