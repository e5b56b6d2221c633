#include "engine/backend/web/WebPlatform.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/render/GuiLayer.h"
#include "engine/services/Application.h"
#include "engine/services/PlayerPrefs.h"

// The JavaScript half. Module.zanStore keeps the state of the profile folder; the page (the
// shell) may define Module.zanUi with setStatus/showNote/ready to show them.

// clang-format off
EM_JS(void, zan_js_mount_store, (const char* dirPtr), {
  var dir = UTF8ToString(dirPtr);
  var s = Module.zanStore = { state: 0, error: '', inFlight: 0, again: false, failures: 0 };
  var fail = function(why) {
    if (s.state !== 0) return;
    s.state = 2;
    s.error = String(why);
  };
  try {
    var idb = (typeof indexedDB !== 'undefined') ? indexedDB : null;
    if (!idb) throw new Error('this browser offers no IndexedDB');
    FS.mkdirTree(dir);
    FS.mount(IDBFS, {}, dir);
  } catch (e) {
    fail(e && e.message ? e.message : e);
    return;
  }
  // A store that never answers (blocked by another tab, a stuck private mode) is no dead end.
  var timer = setTimeout(function() { fail('IndexedDB did not answer'); }, 8000);
  try {
    FS.syncfs(true, function(err) {
      clearTimeout(timer);
      if (err) fail(err && err.message ? err.message : ('IndexedDB refused (' + err + ')'));
      else if (s.state === 0) s.state = 1;
    });
  } catch (e) {
    clearTimeout(timer);
    fail(e && e.message ? e.message : e);
  }
});

EM_JS(int, zan_js_store_state, (), { return Module.zanStore ? Module.zanStore.state : 2; });

EM_JS(int, zan_js_store_error, (char* out, int cap), {
  var text = Module.zanStore ? Module.zanStore.error : 'not mounted';
  return stringToUTF8(text, out, cap);
});

EM_JS(void, zan_js_flush_store, (), {
  var s = Module.zanStore;
  if (!s || s.state !== 1) return;
  if (s.inFlight) { s.again = true; return; }
  var run = function() {
    s.inFlight = 1;
    s.again = false;
    FS.syncfs(false, function(err) {
      s.inFlight = 0;
      if (err) {
        s.failures++;
        console.error('zandorinho: the profile could not be written to IndexedDB: ' + err);
        if (Module.zanUi && Module.zanUi.showNote)
          Module.zanUi.showNote('Your progress could not be stored in this browser.');
      }
      if (s.again) run();
    });
  };
  run();
});

EM_JS(int, zan_js_flushes_in_flight, (), {
  var s = Module.zanStore;
  return s ? (s.inFlight + (s.again ? 1 : 0)) : 0;
});

EM_JS(void, zan_js_ui, (int what, const char* textPtr), {
  var text = UTF8ToString(textPtr);
  var ui = Module.zanUi || {};
  if (what === 0) { if (ui.setStatus) ui.setStatus(text); }
  else if (what === 1) { console.warn('zandorinho: ' + text); if (ui.showNote) ui.showNote(text); }
  else if (what === 2) { if (ui.ready) ui.ready(); }
});

EM_JS(int, zan_js_query, (char* out, int cap), {
  var q = (typeof location !== 'undefined' && location.search) ? location.search : '';
  return stringToUTF8(q, out, cap);
});

EM_JS(void, zan_js_install_page_hooks, (), {
  var contexts = function() {
    var list = [];
    if (typeof AL !== 'undefined' && AL.contexts)
      for (var id in AL.contexts) if (AL.contexts[id] && AL.contexts[id].audioCtx) list.push(AL.contexts[id].audioCtx);
    return list;
  };
  Module.zanAudioStates = function() { return contexts().map(function(c) { return c.state; }); };
  // Browsers start sound only from a user gesture; touchstart is not one, its touchend is.
  var resume = function() {
    if (document.hidden) return;
    contexts().forEach(function(c) { if (c.state !== 'running') c.resume().catch(function() {}); });
  };
  ['touchend', 'pointerup', 'mouseup', 'click', 'keydown'].forEach(function(t) {
    document.addEventListener(t, resume, { capture: true, passive: true });
  });
  // A hidden tab is an application pause: tell the game at once (no frames run while hidden)
  // and quiet the sound, as a phone does for an app in the background.
  document.addEventListener('visibilitychange', function() {
    var hidden = document.hidden ? 1 : 0;
    Module._zan_web_visibility(hidden);
    contexts().forEach(function(c) {
      (hidden ? c.suspend() : c.resume()).catch(function() {});
    });
  });
  window.addEventListener('pagehide', function() { Module._zan_web_visibility(1); });
});
// The GUI's canvas over the part (x, y, w, h) of a screen sw×sh; hidden when w is 0.
EM_JS(void, zan_js_place_gui, (int x, int y, int w, int h, int sw, int sh), {
  var c = document.getElementById('gui');
  if (!c) return;
  if (w <= 0 || h <= 0 || sw <= 0 || sh <= 0) { c.style.display = 'none'; return; }
  if (c.width !== w) c.width = w;
  if (c.height !== h) c.height = h;
  // Moved and sized by a transform of the full-size box (its percentages are of that box):
  // the page's layout stays put, and nothing counts as a layout shift.
  var st = c.style;
  st.transform = 'translate(' + (100 * x / sw) + '%,' + (100 * y / sh) + '%) scale(' + (w / sw) + ',' + (h / sh) + ')';
  st.display = 'block';
});
// clang-format on

namespace eng {

namespace {
std::function<void()>& Frame() {
  static std::function<void()> f;
  return f;
}
void Trampoline() {
  if (Frame()) Frame()();
}
}  // namespace

void WebPlatform::MountStore(const std::string& dir) { zan_js_mount_store(dir.c_str()); }

WebPlatform::StoreState WebPlatform::storeState() {
  switch (zan_js_store_state()) {
    case 0:
      return StoreState::Opening;
    case 1:
      return StoreState::Persistent;
    default:
      return StoreState::MemoryOnly;
  }
}

std::string WebPlatform::storeError() {
  if (storeState() != StoreState::MemoryOnly) return {};
  char buf[512];
  zan_js_store_error(buf, sizeof buf);
  return buf;
}

void WebPlatform::FlushStore() { zan_js_flush_store(); }
int WebPlatform::flushesInFlight() { return zan_js_flushes_in_flight(); }

void WebPlatform::RunMainLoop(std::function<void()> frame) {
  Frame() = std::move(frame);
  zan_js_install_page_hooks();
  // 0 fps: the browser's display refresh (requestAnimationFrame) paces the frames.
  emscripten_set_main_loop(Trampoline, 0, 1);
}

namespace {
// The GUI on a transparent canvas laid over the game's canvas, whose drawing buffer is only
// the scene's scaled size: the page's compositor stretches the scene, so no full-screen pass
// is drawn in WebGL, and the GUI and its text keep every pixel. The GUI's canvas covers only
// the part of the screen the GUI draws on (placed in shares of the game's canvas, which it
// lies in, so it keeps to the same device pixels).
class WebGuiLayer final : public GuiLayer {
 public:
  WebGuiLayer(EMSCRIPTEN_WEBGL_CONTEXT_HANDLE scene, EMSCRIPTEN_WEBGL_CONTEXT_HANDLE gui) : scene_(scene), gui_(gui) {}
  ~WebGuiLayer() override { emscripten_webgl_destroy_context(gui_); }

  void SetSceneSize(int w, int h) override {
    // Asked each frame: SDL sets the canvas back to the screen's size when the page resizes.
    int cw = 0, ch = 0;
    emscripten_get_canvas_element_size("#canvas", &cw, &ch);
    if (cw != w || ch != h) emscripten_set_canvas_element_size("#canvas", w, h);
  }
  void Begin(int x, int y, int w, int h, int screenW, int screenH) override {
    const int box[6] = {x, y, w, h, screenW, screenH};
    if (!std::equal(box, box + 6, box_)) {
      zan_js_place_gui(x, y, w, h, screenW, screenH);
      std::copy(box, box + 6, box_);
    }
    emscripten_webgl_make_context_current(gui_);
  }
  void End() override { emscripten_webgl_make_context_current(scene_); }
  void Hide() override {
    zan_js_place_gui(0, 0, 0, 0, 0, 0);
    box_[2] = 0;
  }

 private:
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE scene_, gui_;
  int box_[6] = {};
};
}  // namespace

std::unique_ptr<GuiLayer> WebPlatform::CreateGuiLayer() {
  const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE scene = emscripten_webgl_get_current_context();
  if (scene <= 0) return nullptr;
  EmscriptenWebGLContextAttributes a;
  emscripten_webgl_init_context_attributes(&a);
  a.alpha = 1;
  a.premultipliedAlpha = 1;  // what the 2-D layer's blending leaves in the frame
  a.depth = 0;
  a.stencil = 0;
  a.antialias = 0;
  a.preserveDrawingBuffer = 0;
  a.majorVersion = 2;
  a.minorVersion = 0;
  a.enableExtensionsByDefault = 0;  // the 2-D layer needs none, and enabling them all stalls
  const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE gui = emscripten_webgl_create_context("#gui", &a);
  emscripten_webgl_make_context_current(scene);
  if (gui <= 0) {
    Log::Warning("no WebGL 2 context for the page's GUI canvas: the GUI is drawn with the scene");
    return nullptr;
  }
  // Its frame made at the screen's size now, in this start-up step, rather than in the first
  // frame drawn (the splash and the menus draw on all of the screen).
  if (Screen::width > 0 && Screen::height > 0)
    emscripten_set_canvas_element_size("#gui", Screen::width, Screen::height);
  return std::make_unique<WebGuiLayer>(scene, gui);
}

void WebPlatform::SetStatus(const std::string& text) { zan_js_ui(0, text.c_str()); }
void WebPlatform::ShowNote(const std::string& text) { zan_js_ui(1, text.c_str()); }
void WebPlatform::Ready() { zan_js_ui(2, ""); }

void WebPlatform::CanvasCssSize(int& w, int& h) {
  double cw = 0, ch = 0;
  if (emscripten_get_element_css_size("#canvas", &cw, &ch) != EMSCRIPTEN_RESULT_SUCCESS || cw < 1 || ch < 1) {
    w = 390;
    h = 844;
    return;
  }
  w = static_cast<int>(cw);
  h = static_cast<int>(ch);
}

namespace {
std::string Query() {
  char buf[2048];
  zan_js_query(buf, sizeof buf);
  return buf;
}
std::string Decode(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '+') {
      out += ' ';
    } else if (s[i] == '%' && i + 2 < s.size()) {
      out += static_cast<char>(std::strtol(s.substr(i + 1, 2).c_str(), nullptr, 16));
      i += 2;
    } else {
      out += s[i];
    }
  }
  return out;
}
bool Find(const std::string& key, std::string& value) {
  std::string q = Query();
  if (!q.empty() && q[0] == '?') q.erase(0, 1);
  size_t i = 0;
  while (i <= q.size()) {
    size_t amp = q.find('&', i);
    if (amp == std::string::npos) amp = q.size();
    std::string part = q.substr(i, amp - i);
    size_t eq = part.find('=');
    if (Decode(part.substr(0, eq)) == key) {
      value = eq == std::string::npos ? std::string() : Decode(part.substr(eq + 1));
      return true;
    }
    i = amp + 1;
  }
  return false;
}
}  // namespace

std::string WebPlatform::QueryParam(const std::string& key, const std::string& def) {
  std::string v;
  return Find(key, v) ? v : def;
}

bool WebPlatform::HasQueryParam(const std::string& key) {
  std::string v;
  return Find(key, v);
}

}  // namespace eng

// Called by the page when the tab is hidden or shown again.
extern "C" EMSCRIPTEN_KEEPALIVE void zan_web_visibility(int hidden) {
  eng::Application::NotifyPause(hidden != 0);
  // The moment a phone may close the tab for good: write what is pending now.
  if (hidden && eng::PlayerPrefs::IsOpen()) eng::PlayerPrefs::Save();
}
