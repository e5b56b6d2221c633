// The game in a web page: the browser drives the frame loop, the profile lives in IndexedDB,
// the page address carries the few options a player or a test needs:
//   ?seed=N  ?autoplay  ?start-run  ?scene=NAME  ?full-resolution (the scene at every pixel)
//   ?target-fps=N (the frame rate the scene's resolution scale holds)
//   ?render-scale=S (the scene always at that share of the screen's size, 0.1 to 1)
//   ?one-canvas (the GUI drawn over the scene in the game's canvas instead of its own)
//   ?sign-in=NAME (sign in to the online service, the page's own origin, with that name)
#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/backend/FrameLoop.h"
#include "engine/backend/Report.h"
#include "engine/backend/web/WebPlatform.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/gui/GuiTesting.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/GuiLayer.h"
#include "engine/render/ResolutionScale.h"
#include "engine/services/Application.h"
#include "engine/services/PlayerPrefs.h"
#include "game/GameBoot.h"
#include "game/online/ServicoOnline.h"
#include "game/progression/Opcoes.h"
#include "game/progression/PlayerInfo.h"
#include "game/replay/ReplayRecorder.h"
#include "game/run/GameManager.h"
#include "game/run/MenuInGame.h"

// The phone's side of the page (shell.html defines window.zanPhone): the screen kept awake
// while a run goes on, and the vibration motor.
// clang-format off
EM_JS(void, zan_js_keep_awake, (int on), {
  if (window.zanPhone) window.zanPhone.keepAwake(!!on);
});
EM_JS(void, zan_js_vibrate, (int ms), {
  if (window.zanPhone) window.zanPhone.vibrate(ms);
});
// A phone's browser: a touch screen and the vibration call (desktop browsers may have the
// call with no motor behind it, so touch is asked too).
EM_JS(int, zan_js_has_vibration_motor, (), {
  var touch = (navigator.maxTouchPoints || 0) > 0 || ('ontouchstart' in window);
  return (touch && typeof navigator.vibrate === 'function') ? 1 : 0;
});
// A clip that stayed beside the page (the long music): fetched (from the service worker's
// copy when offline), decoded by the browser off the main thread, and handed to the game as
// 16-bit samples in slices, so no step keeps the page busy for long.
EM_JS(void, zan_js_fetch_clip, (int id, const char* pathPtr), {
  var path = UTF8ToString(pathPtr);
  var done = function(ch, rate, ptr, frames) { Module._zan_late_clip(id, ch, rate, ptr, frames); };
  fetch('data/' + path + '.ogg').then(function(r) {
    if (!r.ok) throw new Error('HTTP ' + r.status);
    return r.arrayBuffer();
  }).then(function(bytes) {
    var Ctx = window.OfflineAudioContext || window.webkitOfflineAudioContext;
    return new Ctx(2, 1, 44100).decodeAudioData(bytes);
  }).then(function(buf) {
    var ch = Math.min(2, buf.numberOfChannels), n = buf.length;
    var ptr = Module._malloc(n * ch * 2);
    if (!ptr) throw new Error('no memory for it');
    var chans = [];
    for (var c = 0; c < ch; ++c) chans.push(buf.getChannelData(c));
    var at = 0;
    var slice = function() {
      var end = Math.min(n, at + 16384);
      var h = HEAP16, base = ptr >> 1;  // taken again each time: memory growth replaces it
      for (var i = at; i < end; ++i)
        for (var c = 0; c < ch; ++c) {
          var v = chans[c][i];
          h[base + i * ch + c] = (v < -1 ? -1 : v > 1 ? 1 : v) * 32767;
        }
      at = end;
      if (at < n) setTimeout(slice, 0);
      else done(ch, buf.sampleRate, ptr, n);
    };
    slice();
  }).catch(function(e) {
    console.warn('zandorinho: ' + path + ' could not be had (' + (e && e.message || e) + ')');
    done(0, 0, 0, 0);
  });
});
// The game's WebGL contexts turn on no extension: the renderer uses WebGL 2's core alone, and
// asking for each of the browser's extensions (emscripten's default) stalls the page for
// tens of milliseconds per context.
EM_JS(void, zan_js_lean_contexts, (), {
  if (typeof EGL === 'undefined') return;
  EGL.contextAttributes.enableExtensionsByDefault = false;
  // But shaders compile off the page's thread where the browser offers it.
  Browser.moduleContextCreatedCallbacks.push(function() {
    if (GL.currentContext) GL.currentContext.GLctx.getExtension('KHR_parallel_shader_compile');
  });
});
// clang-format on

namespace {

constexpr const char* kProfileDir = "/profile";
constexpr const char* kDataDir = "/data";

struct WebGame {
  int bootStep = 0;  // the start-up steps done (kBootSteps: booted)
  bool over = false;
  std::unique_ptr<eng::Backend> backend;
  eng::LoopConfig loop;
  eng::LoopStats stats;
  std::string reportText;
  // Where a frame's time goes: inside our code (the wasm frame, GL calls included) versus the
  // whole interval between frames, which adds the browser's compositing and GPU process.
  double workSeconds = 0.0;
  int64_t timedFrames = 0;
  bool awake = false;                            // the page holds a screen wake lock (asked for)
  double frameCostMs = 0;                        // a test's artificial cost added to every frame
  std::set<std::string, std::less<>> lateFiles;  // resource paths fetched after the start
  std::vector<eng::AudioClip*> lateClips;        // asked for, by the number the page answers with
};
WebGame& G() {
  static WebGame g;
  return g;
}

void OpenProfile() {
  using eng::WebPlatform;
  if (WebPlatform::storeState() == WebPlatform::StoreState::Persistent) {
    eng::PlayerPrefs::Open(kProfileDir);
    if (eng::PlayerPrefs::Persistent()) {
      eng::PlayerPrefs::SetCommitListener([] { WebPlatform::FlushStore(); });
      return;
    }
  } else {
    eng::PlayerPrefs::OpenInMemory("the browser refused its storage: " + WebPlatform::storeError());
  }
  WebPlatform::ShowNote(
      "This browser does not let the game keep your progress (" +
      (WebPlatform::storeError().empty() ? std::string("storage unavailable") : WebPlatform::storeError()) +
      "). You can play, but nothing will be saved.");
}

// The lane and position of the runner, for tests that play through the page.
nlohmann::ordered_json BrowserSection() {
  nlohmann::ordered_json j;
  using eng::WebPlatform;
  auto st = WebPlatform::storeState();
  j["store"] = st == WebPlatform::StoreState::Persistent ? "indexeddb"
               : st == WebPlatform::StoreState::Opening  ? "opening"
                                                         : "memory";
  j["flushes_in_flight"] = WebPlatform::flushesInFlight();
  j["screen"] = {eng::Screen::width, eng::Screen::height};
  j["paused"] = eng::Application::isPaused();
  j["keep_awake"] = G().awake;
  j["safe_area"] = {eng::Screen::safeArea.top, eng::Screen::safeArea.right, eng::Screen::safeArea.bottom,
                    eng::Screen::safeArea.left};
  j["vibrations"] = eng::Device::vibrationCount();
  j["vibration_motor"] = eng::Device::hasVibrationMotor();
  const WebGame& g = G();
  // Totals, so a reader takes the difference of two reports over the stretch it measures.
  j["timed_frames"] = g.timedFrames;
  j["frame_work_seconds"] = g.workSeconds;
  if (eng::GameObject* p = eng::GameObject::FindWithTag("Player")) {
    eng::Vector3 pos = p->transform()->position();
    j["player"] = {pos.x, pos.y, pos.z};
    // Lane centres at z = -1.5, 0, +1.5 (+z is the runner's left): 0 right, 1 middle, 2 left.
    j["lane"] = static_cast<int>(std::lround(pos.z / 1.5f)) + 1;
    // Where the runner's middle is drawn (screen pixels, origin bottom-left): a test taps it.
    if (eng::Camera* cam = eng::Camera::main()) {
      eng::Vector3 sp = cam->WorldToScreenPoint(pos);
      j["player_screen"] = {sp.x, sp.y};
    }
  } else {
    j["player"] = nullptr;
    j["lane"] = nullptr;
  }
  return j;
}

// The start-up in steps, one a browser frame: the page paints and answers between them
// instead of sitting through one long task. Each returns false when the game cannot start.
bool OpenProfileStep() {
  OpenProfile();
  return true;
}

bool OpenWindow() {
  using eng::WebPlatform;
  eng::WindowConfig wcfg;
  WebPlatform::CanvasCssSize(wcfg.width, wcfg.height);
  wcfg.glesOnly = true;     // WebGL 2 is GLES 3.0
  wcfg.paceFrames = false;  // the browser paces frames; a busy wait would freeze the page
  // The GUI has a canvas of its own over the game's (below), whose frame is then only the
  // scene's scaled size: the scene draws straight into it, depth and all. With ?one-canvas,
  // software WebGL (the page sets ZAN_MSAA=0 for it) would clear every pixel of a full-size
  // depth buffer each frame: the scene gets its own frame instead, unless ?window-depth.
  // A GPU keeps the window's multisampled frame, and the GUI in it.
  const char* msaa = std::getenv("ZAN_MSAA");
  const bool oneCanvas = WebPlatform::HasQueryParam("one-canvas");
  wcfg.sceneOffscreen = msaa && std::string(msaa) == "0" && oneCanvas && !WebPlatform::HasQueryParam("window-depth");
  zan_js_lean_contexts();
  G().backend = eng::CreateWindowBackend(wcfg);
  if (!G().backend || !G().backend->Init()) {
    WebPlatform::ShowNote("This browser cannot draw the game: it needs WebGL 2.");
    return false;
  }
  return true;
}

// The GUI on a canvas of its own over the scene's, unless ?one-canvas (for comparing): a
// WebGL context of its own, made in a browser frame of its own.
bool OpenGuiLayer() {
  auto* gl = dynamic_cast<eng::GlRenderer*>(eng::RenderSystem::Current());
  if (gl && !eng::WebPlatform::HasQueryParam("one-canvas"))
    if (auto layer = eng::WebPlatform::CreateGuiLayer()) gl->SetGuiLayer(std::move(layer));
  return true;
}

bool OpenSound() {
  eng::AudioSystem::Init(/*openDevice=*/true);
  // The long music is not in the package the page waited for (cmake/Web.cmake names it).
  std::ifstream late(std::string(kDataDir) + "/late-files.txt");
  for (std::string line; std::getline(late, line);)
    if (!line.empty()) G().lateFiles.insert(line);
  eng::AudioClip::SetLateFiles({[](std::string_view path) { return G().lateFiles.count(path) > 0; },
                                [](eng::AudioClip& clip) {
                                  G().lateClips.push_back(&clip);
                                  zan_js_fetch_clip(static_cast<int>(G().lateClips.size()) - 1, clip.path().c_str());
                                }});
  return true;
}

// The game's options from the page address, then the game's content: its data files are read
// and its scenes registered (a browser frame of its own, the start-up's longest step).
bool RegisterGameStep() {
  using eng::WebPlatform;
  // A phone's browser has the vibration motor (the game asks only when the options allow it).
  eng::Device::SetVibrator([] { zan_js_vibrate(60); });
  eng::Device::SetVibrationMotor(zan_js_has_vibration_motor() != 0);
  // Phones have three times the pixels of the screens this scene was made for, and software
  // GL has no GPU at all: the scene's size follows the frame rate; the GUI keeps every pixel.
  eng::ResolutionScale::dynamic = !WebPlatform::HasQueryParam("full-resolution");
  // The GUI keeps every pixel whatever the scene's size: a software GL at 1170x2532 holds its
  // frame rate only well under half the screen's width.
  eng::ResolutionScale::minimum = 0.3f;
  // ?target-fps=N: the frame rate the scale holds (60 by default).
  const std::string fps = WebPlatform::QueryParam("target-fps", "");
  char* fpsEnd = nullptr;
  const double target = fps.empty() ? 60.0 : std::strtod(fps.c_str(), &fpsEnd);
  if (!fps.empty() && fpsEnd && *fpsEnd == '\0' && target >= 10.0 && target <= 240.0)
    eng::ResolutionScale::targetFps = static_cast<float>(target);
  // ?render-scale=S: the scene at that share of the screen's size whatever the frame rate.
  const std::string fixed = WebPlatform::QueryParam("render-scale", "");
  char* fixedEnd = nullptr;
  const double share = fixed.empty() ? 0.0 : std::strtod(fixed.c_str(), &fixedEnd);
  if (!fixed.empty() && fixedEnd && *fixedEnd == '\0' && share >= 0.1 && share <= 1.0) {
    eng::ResolutionScale::dynamic = false;
    eng::ResolutionScale::SetFixed(static_cast<float>(share));
  }
  game::GameOptions o;
  o.autoplay = WebPlatform::HasQueryParam("autoplay");
  o.startRun = WebPlatform::HasQueryParam("start-run");
  game::SetOptions(o);
  game::RegisterGame();
  return true;
}

bool LoadFirstScene() {
  using eng::WebPlatform;
  // Runs in the browser are recorded too (kept in the profile's folder, downloadable).
  game::ReplayRecorder::Instalar(0.0);
  eng::Report::AddSection("browser", BrowserSection);
  std::string scene = WebPlatform::QueryParam("scene", game::FirstScene());
  if (!eng::Engine::Get().LoadSceneNow(scene)) {
    WebPlatform::ShowNote("There is no scene named \"" + scene + "\".");
    return false;
  }
  // Online: the service is the page's own origin (zandorinho-server serves the page and its API).
  game::ServicoOnline& online = game::ServicoOnline::Get();
  online.Configurar("", true);
  eng::Report::AddSection("online",
                          [] { return nlohmann::ordered_json::parse(game::ServicoOnline::Get().RelatorioJson()); });
  const std::string nome = WebPlatform::QueryParam("sign-in", "");
  game::Opcoes& op = game::PlayerInfo::GetPlayerInfo().GetOpcoes();
  if (!nome.empty()) op.SetSocial(true);
  if (op.GetSocial()) online.Entrar(nome);
  eng::FrameLoop::Begin(*G().backend, G().stats);
  WebPlatform::Ready();
  return true;
}

constexpr bool (*kBootSteps[])() = {OpenProfileStep, OpenWindow,       OpenGuiLayer,
                                    OpenSound,       RegisterGameStep, LoadFirstScene};

void Frame() {
  WebGame& g = G();
  if (g.over) return;
  if (g.bootStep < static_cast<int>(std::size(kBootSteps))) {
    if (eng::WebPlatform::storeState() == eng::WebPlatform::StoreState::Opening) return;
    if (!kBootSteps[g.bootStep++]()) {
      g.over = true;
      emscripten_cancel_main_loop();
    }
    return;
  }
  const double t0 = emscripten_get_now() / 1000.0;
  const bool goesOn = eng::FrameLoop::RunOne(*g.backend, g.loop, g.stats);
  if (g.frameCostMs > 0)
    while (emscripten_get_now() / 1000.0 - t0 < g.frameCostMs / 1000.0) {
    }
  const double t1 = emscripten_get_now() / 1000.0;
  // Awake while a run goes on (not paused), free in the menus.
  const game::GameManager* gm = game::GameManager::GetGameManager();
  const std::string_view st = gm ? gm->Estado() : std::string_view("idle");
  const bool awake = st != "idle" && st != "ended" && !game::MenuInGame::Pausado() && !eng::Application::isPaused();
  if (awake != g.awake) {
    g.awake = awake;
    zan_js_keep_awake(awake ? 1 : 0);
  }
  g.workSeconds += t1 - t0;
  ++g.timedFrames;
  if (!goesOn) {
    eng::FrameLoop::Finish(*g.backend, g.loop, g.stats);
    g.over = true;
    emscripten_cancel_main_loop();
    eng::WebPlatform::ShowNote("The game has ended. Reload the page to play again.");
  }
}

}  // namespace

// The session's report as JSON text (the same as --report writes), for the page and tests.
extern "C" EMSCRIPTEN_KEEPALIVE const char* zan_report() {
  WebGame& g = G();
  double wall = g.backend ? g.backend->Now() - g.stats.startTime : 0.0;
  g.reportText = eng::Report::Build(g.stats.frames, wall).dump();
  return g.reportText.c_str();
}

// The browser's safe area (CSS pixels, from env(safe-area-inset-*)) and the page's pixel
// ratio: the layout keeps out of the notch and the rounded corners.
extern "C" EMSCRIPTEN_KEEPALIVE void zan_set_safe_area(double top, double right, double bottom, double left,
                                                       double pixelRatio) {
  const auto px = [pixelRatio](double v) {
    return static_cast<float>(std::isfinite(v) && v > 0 ? v * (pixelRatio > 0 ? pixelRatio : 1.0) : 0.0);
  };
  eng::Screen::safeArea = eng::ScreenInsets{px(top), px(right), px(bottom), px(left)};
}

// A late clip's samples (16-bit, interleaved, in memory from malloc, taken over here); no
// channels when it could not be had.
extern "C" EMSCRIPTEN_KEEPALIVE void zan_late_clip(int id, int channels, int rate, int16_t* pcm, int frames) {
  std::vector<int16_t> samples;
  if (pcm && channels > 0 && frames > 0) samples.assign(pcm, pcm + static_cast<size_t>(frames) * channels);
  std::free(pcm);
  if (id >= 0 && static_cast<size_t>(id) < G().lateClips.size())
    G().lateClips[id]->Deliver(channels, rate, std::move(samples));
}

// Where the control with this text or name was drawn in the last repaint ("x y", engine
// pixels from the bottom left; empty when it is not on screen), for tests that tap it.
extern "C" EMSCRIPTEN_KEEPALIVE const char* zan_control_point(const char* nome) {
  static std::string texto;
  texto.clear();
  if (nome)
    if (auto p = eng::GuiTest::ScreenPointOf(nome)) texto = std::to_string(p->x) + " " + std::to_string(p->y);
  return texto.c_str();
}

// A test's slow phone: every frame takes at least `ms` more (0 ends it).
extern "C" EMSCRIPTEN_KEEPALIVE void zan_debug_frame_cost(double ms) {
  G().frameCostMs = std::isfinite(ms) ? std::clamp(ms, 0.0, 200.0) : 0.0;
}

int main() {
  eng::Resources::SetDataDir(kDataDir);
  std::string seed = eng::WebPlatform::QueryParam("seed", "");
  char* end = nullptr;
  unsigned long long s = seed.empty() ? 0 : std::strtoull(seed.c_str(), &end, 10);
  bool seeded = !seed.empty() && end && *end == '\0';
  eng::Random::InitState(seeded ? static_cast<uint64_t>(s) : static_cast<uint64_t>(std::time(nullptr)));
  eng::WebPlatform::SetStatus("Opening your profile");
  eng::WebPlatform::MountStore(kProfileDir);
  eng::WebPlatform::RunMainLoop(Frame);
  return 0;
}
