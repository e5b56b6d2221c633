#pragma once
// Loads the system's GL driver on a helper thread while the main thread reads preferences and
// opens the window system: on Linux the driver (and, in Mesa, the LLVM compiler it links) is
// tens of milliseconds of loading and relocation that the window's context would otherwise
// wait for. The helper opens its own display connection and asks it for its GL extensions,
// which loads and starts the same driver the window then finds loaded.

namespace eng {

class GlDriverPreload {
 public:
  // Starts the helper; does nothing where there is no X display to load a driver for, where
  // another video driver was asked for, with ZAN_GL_PRELOAD=0 (to measure without it), on a
  // second call, or in a build without threads.
  static void Start();
  // Lets the helper close its display connection, without waiting for it. Call once the
  // window has drawn with its own context (the driver then stays loaded for it).
  static void Release();
  // Releases and waits for the helper; safe to call any number of times.
  static void Finish();
};

}  // namespace eng
