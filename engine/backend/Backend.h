#pragma once
// What the frame loop needs from a platform: events, a clock, presenting a frame.
#include <memory>
#include <string>

namespace eng {

struct WindowConfig {
  int width = 540;
  int height = 960;
  bool vsync = true;
  bool fullscreen = false;
  bool glesOnly = false;      // ask for GLES 3.0 only (the browser's WebGL 2)
  bool paceFrames = true;     // honour Application::targetFrameRate by waiting in Present
  bool fitToDisplay = false;  // shrink the size, shape kept, until the window fits the display
  // The window without a depth buffer, the 3-D scene always drawn into a frame of its own
  // (the browser: a software WebGL pays for clearing the page-sized depth buffer every frame).
  bool sceneOffscreen = false;
  std::string title = "Zandorinho";
};

class Backend {
 public:
  virtual ~Backend() = default;
  virtual bool Init() = 0;
  // Feeds Input with the events that arrived; false when the user closed the window.
  virtual bool PollEvents() = 0;
  // Seconds on a monotonic clock.
  virtual double Now() = 0;
  // After the frame has been drawn: swap buffers, wait for the target frame rate.
  virtual void Present() {}
  virtual bool SaveScreenshot(const std::string& /*path*/) { return false; }
  // Keep each shown frame readable for SaveScreenshot (costs a read-back per frame).
  virtual void KeepFrames(bool /*keep*/) {}
  virtual bool headless() const = 0;
  virtual void Shutdown() {}
};

std::unique_ptr<Backend> CreateHeadlessBackend();
// The SDL window with its GL renderer; none when no window can be opened.
std::unique_ptr<Backend> CreateWindowBackend(const WindowConfig& cfg);
// Why the last CreateWindowBackend returned none (SDL's or the renderer's words).
const std::string& WindowBackendError();
// Gets the window's start going ahead of CreateWindowBackend, for a sooner first frame: SDL's
// core starts, and the GL driver begins loading on a helper thread. Optional.
void StartWindowSystem();
// Tells the player on screen why the game cannot start (a dialog with OK, waited for); false
// when there is no screen to show it on.
bool ShowStartupError(const std::string& text);

}  // namespace eng
