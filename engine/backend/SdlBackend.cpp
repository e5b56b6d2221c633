// The window backend: an SDL2 window with a GL 3.3 core context (GLES 3.0 when core is not
// offered), the GL renderer, and SDL's mouse, touch, keyboard and game-controller events
// turned into the engine's input events.
#include <SDL.h>
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#include <link.h>
#endif
#include <epoxy/gl.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "engine/backend/Backend.h"
#include "engine/backend/GlDriverPreload.h"
#include "engine/backend/SwapPacing.h"
#include "engine/backend/WindowFit.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/input/Input.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Texture.h"
#include "engine/services/Application.h"
#include "engine/services/AtomicFile.h"
#include "engine/services/StartupTimer.h"

namespace eng {

namespace {
// The GL driver the context loaded stays mapped until the process ends: unloading it at exit
// gains nothing, and what it keeps until then is still reported by name by a leak checker
// (see tests/lsan.supp) instead of as frames of an unknown module.
void KeepGlDriverLoaded() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void*) {
        const char* name = info->dlpi_name;
        if (name && (std::strstr(name, "_dri.so") || std::strstr(name, "libgallium"))) {
          if (void* h = dlopen(name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE)) dlclose(h);
        }
        return 0;
      },
      nullptr);
#endif
}
}  // namespace

namespace {

constexpr int kMsaaSamples = 4;
constexpr Sint16 kStickThreshold = 16000;  // about half way: a deliberate push, not drift

// 4x on a GPU. A software rasterizer pays for every sample on the CPU and would fall far
// below the frame-rate goal, so it draws without; ZAN_MSAA=N overrides either way.
#ifdef __EMSCRIPTEN__
// A browser names its real renderer only through WEBGL_debug_renderer_info (GL_RENDERER says
// "WebKit WebGL"); asked of the game's own context, so the page makes no context to probe.
// clang-format off
EM_JS(int, zan_js_unmasked_renderer, (char* out, int cap), {
  var c = GL.currentContext && GL.currentContext.GLctx;
  var name = '';
  try {
    var info = c && c.getExtension('WEBGL_debug_renderer_info');
    name = c ? String(c.getParameter(info ? info.UNMASKED_RENDERER_WEBGL : c.RENDERER) || '') : '';
  } catch (e) {}
  return stringToUTF8(name, out, cap);
});
// clang-format on
#endif

int MsaaSamples() {
  if (const char* env = std::getenv("ZAN_MSAA")) return std::max(0, std::atoi(env));
#ifdef __EMSCRIPTEN__
  char unmasked[256] = {};
  zan_js_unmasked_renderer(unmasked, sizeof unmasked);
  std::string name = unmasked;
#else
  const char* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  std::string name = r ? r : "";
#endif
  for (const char* soft : {"llvmpipe", "softpipe", "SwiftShader", "Software"})
    if (name.find(soft) != std::string::npos) return 0;
  return kMsaaSamples;
}

KeyCode MapKey(SDL_Keycode k) {
  switch (k) {
    case SDLK_LEFT:
      return KeyCode::LeftArrow;
    case SDLK_RIGHT:
      return KeyCode::RightArrow;
    case SDLK_UP:
      return KeyCode::UpArrow;
    case SDLK_DOWN:
      return KeyCode::DownArrow;
    case SDLK_SPACE:
      return KeyCode::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return KeyCode::Return;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return KeyCode::Escape;
    case SDLK_BACKSPACE:
      return KeyCode::Backspace;
    case SDLK_TAB:
      return KeyCode::Tab;
    case SDLK_F11:
      return KeyCode::F11;
    case SDLK_p:
      return KeyCode::P;
    case SDLK_m:
      return KeyCode::M;
    default:
      break;
  }
  // Letters and digits by name, so a key bound in the options is the key printed on it.
  if ((k >= SDLK_a && k <= SDLK_z) || (k >= SDLK_0 && k <= SDLK_9)) {
    const char nome[2] = {static_cast<char>(k >= SDLK_a ? k - SDLK_a + 'A' : k - SDLK_0 + '0'), 0};
    return KeyCodeFromName(nome);
  }
  return KeyCode::None;
}

KeyCode MapButton(Uint8 b) {
  switch (b) {
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return KeyCode::LeftArrow;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return KeyCode::RightArrow;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return KeyCode::UpArrow;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return KeyCode::DownArrow;
    case SDL_CONTROLLER_BUTTON_A:
      return KeyCode::JoystickA;
    case SDL_CONTROLLER_BUTTON_B:
      return KeyCode::JoystickB;
    case SDL_CONTROLLER_BUTTON_START:
      return KeyCode::JoystickStart;
    default:
      return KeyCode::None;
  }
}

std::string& LastWindowError() {
  static std::string e;
  return e;
}

class SdlBackend final : public Backend {
 public:
  explicit SdlBackend(const WindowConfig& cfg) : cfg_(cfg) {}
  ~SdlBackend() override { Shutdown(); }

  bool Open() {
    StartupTimer::Phase phase(StartupTimer::kWindow);
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // fingers arrive as touches, not as a mouse
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      LastWindowError() = std::string("no display to open a window on (") + SDL_GetError() + ")";
      return false;
    }
    sdlUp_ = true;
#if SDL_VERSION_ATLEAST(2, 0, 14)
    // The language falls back on these when the environment names none (the browser's list).
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
      std::vector<std::string> names;
      for (const SDL_Locale* l = locales; l->language; ++l) names.push_back(l->language);
      SDL_free(locales);
      Application::SetPreferredLocales(std::move(names));
    }
#endif
    // With no X11 or Wayland server SDL falls back to drawing off screen: a window nobody sees.
    // That is only what a caller asks for by name (SDL_VIDEODRIVER=offscreen).
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) &&
        !(asked && std::strstr(asked, driver))) {
      LastWindowError() = "no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY leads to one)";
      return false;
    }
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (cfg_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // Core 3.3 first; phones and some drivers only offer GLES 3.0.
    struct Attempt {
      int profile, major, minor;
      GlslTarget target;
    } attempts[] = {{SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, GlslTarget::Core330},
                    {SDL_GL_CONTEXT_PROFILE_ES, 3, 0, GlslTarget::Es300}};
    for (const Attempt& a : attempts) {
      if (cfg_.glesOnly && a.target != GlslTarget::Es300) continue;
      SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, a.profile);
      SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, a.major);
      SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, a.minor);
      SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
      // Without multisampling the frame is drawn straight into the window: it needs depth,
      // unless the scene has a frame of its own (the 2-D layer draws without).
      SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, cfg_.sceneOffscreen ? 0 : 24);
      int largura = cfg_.width, altura = cfg_.height;
      // The frame is not known before the window exists: a usual title bar is assumed.
      if (cfg_.fitToDisplay)
        FitWindowToDisplay(UsableW(), UsableH(), WindowFrame{kTituloSuposto, 0, 0, 0}, largura, altura);
      window_ =
          SDL_CreateWindow(cfg_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, largura, altura, flags);
      if (!window_) break;
      context_ = SDL_GL_CreateContext(window_);
      if (context_) {
        target_ = a.target;
        break;
      }
      SDL_DestroyWindow(window_);
      window_ = nullptr;
    }
    if (!window_ || !context_) {
      LastWindowError() = std::string("no OpenGL 3.3 or OpenGL ES 3.0 window (") + SDL_GetError() + ")";
      return false;
    }
    if (cfg_.fitToDisplay && !cfg_.fullscreen) RefitToFrame();
    SDL_GL_MakeCurrent(window_, context_);
    KeepGlDriverLoaded();
    SetIcon();
    if (SDL_GL_SetSwapInterval(cfg_.vsync ? 1 : 0) != 0 && cfg_.vsync) SDL_GL_SetSwapInterval(0);
    SDL_DisplayMode mode;
    if (SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window_), &mode) == 0 && mode.refresh_rate > 0)
      refreshRate_ = mode.refresh_rate;
    UpdateSize();
    auto gl = std::make_unique<GlRenderer>();
    StartupTimer::Phase shaders(StartupTimer::kShaders);
    gl->SetSceneOffscreen(cfg_.sceneOffscreen);
    if (!gl->Init(Screen::width, Screen::height, cfg_.sceneOffscreen ? 0 : MsaaSamples(), target_)) {
      LastWindowError() = "the GL renderer could not start";
      return false;
    }
    renderer_ = gl.get();
    RenderSystem::Install(std::move(gl));
    Log::Info(std::string("GL: ") + reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + ", " +
              reinterpret_cast<const char*>(glGetString(GL_VERSION)) + ", " + std::to_string(renderer_->samples()) +
              "x MSAA, video " + (SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "?"));
    Screen::fullScreen = cfg_.fullscreen;
    Device::SetVibrator([this] { Rumble(); });
    Cursor::SetHandler([](bool visible, CursorLockMode lock) {
      SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
      SDL_SetRelativeMouseMode(lock == CursorLockMode::Locked ? SDL_TRUE : SDL_FALSE);
    });
    freq_ = static_cast<double>(SDL_GetPerformanceFrequency());
    start_ = SDL_GetPerformanceCounter();
    lastPresent_ = Now();
    return true;
  }

  bool Init() override { return window_ != nullptr; }

  // The window's icon for the task bar and the window list: the same picture as the menu entry's.
  void SetIcon() {
    const std::string file = (Resources::DataDir() / "Icones" / "zandorinho-64.png").string();
    int w = 0, h = 0, n = 0;
    unsigned char* px = stbi_load(file.c_str(), &w, &h, &n, 4);
    if (!px) return;
    if (SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(px, w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32)) {
      SDL_SetWindowIcon(window_, icon);
      SDL_FreeSurface(icon);
    }
    stbi_image_free(px);
  }

  bool PollEvents() override {
    if (!controllersUp_ && StartupTimer::firstFrameShown()) {
      // The window's context holds the driver now: the start-up helper may let go of its own.
      GlDriverPreload::Release();
      OpenControllers();
    }
    SDL_Event e;
    bool mouseMoved = false, fingerMoved = false;
    Vector2 mousePos, fingerPos;
    while (SDL_PollEvent(&e)) {
      switch (e.type) {
        case SDL_QUIT:
          return false;
        case SDL_WINDOWEVENT:
          HandleWindow(e.window);
          break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
          if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
          if (mouseMoved) PushPointer(InputEvent::PointerMove, mousePos), mouseMoved = false;
          mouseDown_ = e.type == SDL_MOUSEBUTTONDOWN;
          PushPointer(mouseDown_ ? InputEvent::PointerDown : InputEvent::PointerUp,
                      FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
          break;
        case SDL_MOUSEMOTION:
          // Moves are merged to the last one of the frame: each event is a GUI pass.
          if (e.motion.which == SDL_TOUCH_MOUSEID) break;
          mousePos = FromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
          mouseMoved = true;
          break;
        case SDL_MOUSEWHEEL: {
          if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
          // The wheel scrolls what is under the pointer: tell the GUI where that is first.
          if (mouseMoved) hoverPos_ = mousePos, mouseMoved = mouseDown_;
          if (!mouseDown_) PushPointer(InputEvent::PointerMove, hoverPos_);
          InputEvent w{InputEvent::Scroll};
          float dir = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
          w.scroll = {dir * e.wheel.preciseX, dir * e.wheel.preciseY};
          w.position = hoverPos_;
          Input::PushEvent(w);
          break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
          HandleFinger(e.tfinger, fingerMoved, fingerPos);
          break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
          if (e.key.repeat) break;
          KeyCode k = MapKey(e.key.keysym.sym);
          if (k == KeyCode::F11 && e.type == SDL_KEYDOWN) ToggleFullscreen();
          if (k != KeyCode::None) PushKey(k, e.type == SDL_KEYDOWN);
          break;
        }
        case SDL_CONTROLLERDEVICEADDED:
          OpenController(e.cdevice.which);
          break;
        case SDL_CONTROLLERDEVICEREMOVED:
          CloseController(e.cdevice.which);
          break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
          KeyCode k = MapButton(e.cbutton.button);
          if (k != KeyCode::None) PushKey(k, e.type == SDL_CONTROLLERBUTTONDOWN);
          break;
        }
        case SDL_CONTROLLERAXISMOTION:
          HandleStick(e.caxis);
          break;
        default:
          break;
      }
    }
    if (mouseMoved && mouseDown_)
      PushPointer(InputEvent::PointerMove, mousePos);
    else if (mouseMoved)
      hoverPos_ = mousePos;
    if (fingerMoved) PushPointer(InputEvent::PointerMove, fingerPos);
    return true;
  }

  double Now() override { return static_cast<double>(SDL_GetPerformanceCounter() - start_) / freq_; }

  void Present() override {
    if (!renderer_) return;
    int ww = 0, wh = 0;
    SDL_GL_GetDrawableSize(window_, &ww, &wh);
    renderer_->PresentToWindow(ww, wh);
    SDL_GL_SwapWindow(window_);
    renderer_->FrameShown();
    const double now = Now();
    pacing_.Swapped(now, 1.0 / refreshRate_);
    // Where the platform paces frames itself (the browser's display refresh), never wait here.
    if (!cfg_.paceFrames) {
      lastPresent_ = now;
      return;
    }
    // The frame-rate cap, or the display's rate when vsync was asked for but the swap does not
    // wait for it (software rasterizers, virtual displays): sleep, never spin.
    // --no-vsync is for measuring: then every frame is drawn at once, the game's cap included.
    double rate = cfg_.vsync && Application::targetFrameRate > 0 ? Application::targetFrameRate : 0.0;
    if (cfg_.vsync && pacing_.swapDoesNotWait()) rate = rate > 0.0 ? std::min(rate, refreshRate_) : refreshRate_;
    if (rate <= 0.0) {
      lastPresent_ = now;
      return;
    }
    const double wake = lastPresent_ + 1.0 / rate;
    if (wake > now) {
      std::this_thread::sleep_for(std::chrono::duration<double>(wake - now));
      // A late wake-up is not carried into the next frame's budget beyond one period.
      lastPresent_ = std::max(wake, Now() - 1.0 / rate);
    } else {
      lastPresent_ = now;
    }
  }

  void KeepFrames(bool keep) override {
    if (renderer_) renderer_->KeepFrames(keep);
  }

  bool SaveScreenshot(const std::string& path) override {
    if (!renderer_) return false;
    int w = 0, h = 0;
    std::vector<uint8_t> px;
    if (!renderer_->ReadPixels(w, h, px)) {
      Log::Error("could not read the last frame back for " + path);
      return false;
    }
    // Encoded in memory and written whole, so a failed write leaves no broken picture.
    std::string png;
    auto append = [](void* ctx, void* data, int size) {
      static_cast<std::string*>(ctx)->append(static_cast<const char*>(data), static_cast<size_t>(size));
    };
    std::string error = "the picture could not be encoded";
    if (!stbi_write_png_to_func(append, &png, w, h, 4, px.data(), w * 4) || !AtomicFile::Write(path, png, error)) {
      Log::Error("could not write the screenshot " + path + ": " + error);
      return false;
    }
    Log::Info("screenshot written to " + path);
    return true;
  }

  bool headless() const override { return false; }

  void Shutdown() override {
    GlDriverPreload::Finish();
    Device::SetVibrator(nullptr);
    Cursor::SetHandler(nullptr);
    if (renderer_) {
      SDL_GL_MakeCurrent(window_, context_);
      RenderSystem::Uninstall();  // deletes GL objects while the context lives
      renderer_ = nullptr;
    }
    for (auto& [id, c] : controllers_) {
      if (c.haptic) SDL_HapticClose(c.haptic);
      SDL_GameControllerClose(c.pad);
    }
    controllers_.clear();
    if (context_) SDL_GL_DeleteContext(context_);
    context_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    if (sdlUp_) SDL_Quit();
    sdlUp_ = false;
  }

 private:
  struct Pad {
    SDL_GameController* pad = nullptr;
    SDL_Haptic* haptic = nullptr;
    int stickX = 0, stickY = 0;  // -1, 0, 1 as arrow keys
  };

  static constexpr int kTituloSuposto = 40;
  SDL_Rect Usable() const {
    SDL_Rect r{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(0, &r) != 0) r = {0, 0, 0, 0};
    return r;
  }
  int UsableW() const { return Usable().w; }
  int UsableH() const { return Usable().h; }

  // Once the window exists its real frame is known: shrink again if it still does not fit.
  void RefitToFrame() {
    WindowFrame f;
    if (SDL_GetWindowBordersSize(window_, &f.top, &f.left, &f.bottom, &f.right) != 0) return;
    const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
    SDL_Rect r{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(display, &r) != 0) return;
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    const int w0 = w, h0 = h;
    FitWindowToDisplay(r.w, r.h, f, w, h);
    if (w != w0 || h != h0) SDL_SetWindowSize(window_, w, h);
    SDL_SetWindowPosition(window_, r.x + f.left + std::max(0, (r.w - f.left - f.right - w) / 2),
                          r.y + f.top + std::max(0, (r.h - f.top - f.bottom - h) / 2));
  }

  void UpdateSize() {
    int dw = 0, dh = 0, ww = 0, wh = 0;
    SDL_GL_GetDrawableSize(window_, &dw, &dh);
    SDL_GetWindowSize(window_, &ww, &wh);
    Screen::width = std::max(1, dw);
    Screen::height = std::max(1, dh);
    scaleX_ = ww > 0 ? static_cast<float>(dw) / ww : 1.0f;
    scaleY_ = wh > 0 ? static_cast<float>(dh) / wh : 1.0f;
    float ddpi = 0;
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window_), &ddpi, nullptr, nullptr) == 0 && ddpi > 0)
      Screen::dpi = ddpi;
    if (renderer_) renderer_->Resize(Screen::width, Screen::height);
  }

  // Window points (top-left origin) to screen pixels with the origin bottom-left.
  Vector2 FromWindow(float x, float y) const { return {x * scaleX_, static_cast<float>(Screen::height) - y * scaleY_}; }

  void PushPointer(InputEvent::Type t, Vector2 p, int id = 0) {
    InputEvent e{t};
    e.pointerId = id;
    e.position = p;
    Input::PushEvent(e);
  }

  void PushKey(KeyCode k, bool down) {
    InputEvent e{down ? InputEvent::KeyDown : InputEvent::KeyUp};
    e.key = k;
    Input::PushEvent(e);
  }

  void HandleWindow(const SDL_WindowEvent& w) {
    switch (w.event) {
      case SDL_WINDOWEVENT_SIZE_CHANGED:
        UpdateSize();
        break;
      case SDL_WINDOWEVENT_FOCUS_LOST:
        Application::NotifyFocus(false);
        Application::NotifyPause(true);
        break;
      case SDL_WINDOWEVENT_MINIMIZED:
        minimised_ = true;
        Application::NotifyPause(true);
        break;
      case SDL_WINDOWEVENT_RESTORED:
        minimised_ = false;
        if (Application::isFocused()) Application::NotifyPause(false);
        break;
      case SDL_WINDOWEVENT_FOCUS_GAINED:
        Application::NotifyFocus(true);
        if (!minimised_) Application::NotifyPause(false);
        break;
      default:
        break;
    }
  }

  void HandleFinger(const SDL_TouchFingerEvent& f, bool& moved, Vector2& pos) {
    Vector2 p{f.x * static_cast<float>(Screen::width), (1.0f - f.y) * static_cast<float>(Screen::height)};
    if (f.type == SDL_FINGERDOWN) {
      // The first finger down while none is held is pointer 0; later ones count up.
      int id = fingers_.empty() ? 0 : nextFinger_++;
      if (fingers_.empty()) nextFinger_ = 1;
      fingers_[f.fingerId] = id;
      if (id == 0 && moved) PushPointer(InputEvent::PointerMove, pos), moved = false;
      PushPointer(InputEvent::PointerDown, p, id);
      return;
    }
    auto it = fingers_.find(f.fingerId);
    if (it == fingers_.end()) return;
    int id = it->second;
    if (f.type == SDL_FINGERMOTION) {
      if (id == 0) {
        pos = p;
        moved = true;
      } else {
        PushPointer(InputEvent::PointerMove, p, id);
      }
      return;
    }
    if (id == 0 && moved) PushPointer(InputEvent::PointerMove, pos), moved = false;
    PushPointer(InputEvent::PointerUp, p, id);
    fingers_.erase(it);
  }

  void HandleStick(const SDL_ControllerAxisEvent& a) {
    auto it = controllers_.find(a.which);
    if (it == controllers_.end()) return;
    Pad& pad = it->second;
    int v = a.value > kStickThreshold ? 1 : (a.value < -kStickThreshold ? -1 : 0);
    auto update = [&](int& cur, KeyCode neg, KeyCode pos) {
      if (v == cur) return;
      if (cur != 0) PushKey(cur < 0 ? neg : pos, false);
      if (v != 0) PushKey(v < 0 ? neg : pos, true);
      cur = v;
    };
    if (a.axis == SDL_CONTROLLER_AXIS_LEFTX) update(pad.stickX, KeyCode::LeftArrow, KeyCode::RightArrow);
    if (a.axis == SDL_CONTROLLER_AXIS_LEFTY) update(pad.stickY, KeyCode::UpArrow, KeyCode::DownArrow);
  }

  // After the first frame is on screen: looking for game controllers is not worth a later start.
  void OpenControllers() {
    controllersUp_ = true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_HAPTIC) != 0) {
      Log::Info(std::string("game controllers unavailable: ") + SDL_GetError());
      return;
    }
    for (int i = 0; i < SDL_NumJoysticks(); ++i) OpenController(i);
  }

  void OpenController(int index) {
    if (!SDL_IsGameController(index)) return;
    SDL_GameController* c = SDL_GameControllerOpen(index);
    if (!c) return;
    SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
    if (controllers_.count(id)) {
      SDL_GameControllerClose(c);
      return;
    }
    Pad p;
    p.pad = c;
    SDL_Haptic* h = SDL_HapticOpenFromJoystick(SDL_GameControllerGetJoystick(c));
    if (h && SDL_HapticRumbleInit(h) == 0)
      p.haptic = h;
    else if (h)
      SDL_HapticClose(h);
    controllers_[id] = p;
    Input::SetGamepadCount(static_cast<int>(controllers_.size()));
    Log::Info(std::string("game controller: ") + (SDL_GameControllerName(c) ? SDL_GameControllerName(c) : "?"));
  }

  void CloseController(SDL_JoystickID id) {
    auto it = controllers_.find(id);
    if (it == controllers_.end()) return;
    if (it->second.haptic) SDL_HapticClose(it->second.haptic);
    SDL_GameControllerClose(it->second.pad);
    controllers_.erase(it);
    Input::SetGamepadCount(static_cast<int>(controllers_.size()));
  }

  void Rumble() {
    for (auto& [id, c] : controllers_) {
      if (c.haptic)
        SDL_HapticRumblePlay(c.haptic, 0.6f, 250);
      else
        SDL_GameControllerRumble(c.pad, 0x8000, 0xC000, 250);
    }
  }

  void ToggleFullscreen() {
    bool fs = !(SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP);
    SDL_SetWindowFullscreen(window_, fs ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    Screen::fullScreen = fs;
    UpdateSize();
  }

  WindowConfig cfg_;
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  GlslTarget target_ = GlslTarget::Core330;
  GlRenderer* renderer_ = nullptr;
  bool sdlUp_ = false;
  bool mouseDown_ = false;
  bool minimised_ = false;
  bool controllersUp_ = false;
  Vector2 hoverPos_;
  float scaleX_ = 1.0f, scaleY_ = 1.0f;
  double freq_ = 1.0, lastPresent_ = 0.0;
  double refreshRate_ = 60.0;
  SwapPacing pacing_;
  Uint64 start_ = 0;
  std::map<SDL_FingerID, int> fingers_;
  int nextFinger_ = 1;
  std::map<SDL_JoystickID, Pad> controllers_;
};

}  // namespace

void StartWindowSystem() {
  // SDL's core opens its system-bus connections and loads their library first: loading
  // libraries is one at a time in a process, so that is done before the driver's long load.
  {
    StartupTimer::Phase phase(StartupTimer::kWindow);
    SDL_Init(0);
  }
  GlDriverPreload::Start();
}

bool ShowStartupError(const std::string& text) {
  // With the video system up the dialog uses its driver (X11 or Wayland), not a helper program.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Zandorinho", text.c_str(), nullptr) == 0) return true;
  Log::Warning(std::string("no dialog for the start-up error: ") + SDL_GetError());
  return false;
}

const std::string& WindowBackendError() { return LastWindowError(); }

std::unique_ptr<Backend> CreateWindowBackend(const WindowConfig& cfg) {
  LastWindowError().clear();
  auto b = std::make_unique<SdlBackend>(cfg);
  if (!b->Open()) {
    b->Shutdown();
    return nullptr;
  }
  return b;
}

}  // namespace eng
