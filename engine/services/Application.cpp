/*
 * Keeps one process-wide set of application state behind static methods: platform, language,
 * quitting, pause, focus, vibration and cursor. Platform pause and focus reports come in through
 * the Notify methods, which pass them to the Apply methods unless notifications are held; Apply
 * drops repeats, stores the new value, calls the tap and then broadcasts through Engine. The
 * system language is settled in steps: an override, then the environment, then the preferred
 * locales. Nothing here takes a lock, so callers must keep to one thread.
 */
#include "engine/services/Application.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <cctype>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace eng {

namespace {
struct AppState {
  bool quit = false;
  bool focused = true;
  bool paused = false;
  std::optional<SystemLanguage> languageOverride;
  std::optional<RuntimePlatform> platformOverride;
  int vibrations = 0;
  std::function<void()> vibrator;
  bool vibrationMotor = false;
  bool cursorVisible = true;
  CursorLockMode lock = CursorLockMode::None;
  std::function<void(bool, CursorLockMode)> cursorHandler;
  std::vector<std::string> preferredLocales;
};
// Built on the first call, so static initialisers in other files can use it whatever order they
// run in.
AppState& A() {
  static AppState a;
  return a;
}
}  // namespace

void Application::SetPlatformOverride(std::optional<RuntimePlatform> p) { A().platformOverride = p; }

RuntimePlatform Application::platform() {
  // The override wins over the build's platform, also for callers inside this file: with Android
  // set, Device::hasVibrationMotor() answers true on a desktop.
  if (A().platformOverride) return *A().platformOverride;
#if defined(_WIN32)
  return RuntimePlatform::WindowsPlayer;
#elif defined(__APPLE__)
  return RuntimePlatform::OSXPlayer;
#else
  return RuntimePlatform::LinuxPlayer;
#endif
}

SystemLanguage Application::LanguageFromLocale(const std::string& locale) {
  // Unknown means that no language was named, Other that one was named but is not in the list
  // below. LanguageFromEnvironment relies on the difference: Unknown makes it ignore LANGUAGE,
  // Other does not.
  if (locale.size() < 2 || locale == "C" || locale == "POSIX") return SystemLanguage::Unknown;
  std::string lang;
  for (char c : locale) {
    // Stops at the first character that is not a letter, so "pt_BR.UTF-8" gives "pt". The cast
    // matters because isalpha is undefined for negative char values.
    if (!std::isalpha(static_cast<unsigned char>(c))) break;
    lang += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  if (lang == "en") return SystemLanguage::English;
  if (lang == "pt") return SystemLanguage::Portuguese;
  if (lang == "es") return SystemLanguage::Spanish;
  if (lang == "de") return SystemLanguage::German;
  if (lang == "fr") return SystemLanguage::French;
  if (lang == "it") return SystemLanguage::Italian;
  return SystemLanguage::Other;
}

// gettext's order: the messages locale is LC_ALL, else LC_MESSAGES, else LANG; unless that is
// "C", LANGUAGE is a list of languages by preference ("pt_BR:fr:en") that comes before it. An
// entry naming a language we do not know gives way to the next one.
SystemLanguage Application::LanguageFromEnvironment(const char* language, const char* lcAll, const char* lcMessages,
                                                    const char* lang) {
  // An empty variable counts as unset: with LC_ALL="" and LANG="de_DE" the locale is "de_DE".
  const char* locale = nullptr;
  for (const char* v : {lcAll, lcMessages, lang})
    if (v && *v) {
      locale = v;
      break;
    }
  const SystemLanguage fromLocale = locale ? LanguageFromLocale(locale) : SystemLanguage::Unknown;
  if (language && *language && fromLocale != SystemLanguage::Unknown) {
    std::string list = language;
    // For "xx:fr" the first pass reads "xx", which is Other, and moves start to 3; the second
    // finds no colon, takes end as 5 and returns French. After a last entry start is one past the
    // size, which ends the loop. Empty entries give Unknown and are passed over.
    for (size_t start = 0; start <= list.size();) {
      size_t end = list.find(':', start);
      if (end == std::string::npos) end = list.size();
      SystemLanguage l = LanguageFromLocale(list.substr(start, end - start));
      if (l != SystemLanguage::Unknown && l != SystemLanguage::Other) return l;
      start = end + 1;
    }
  }
  return fromLocale;
}

void Application::SetPreferredLocales(std::vector<std::string> locales) { A().preferredLocales = std::move(locales); }

SystemLanguage Application::systemLanguage() {
  if (A().languageOverride) return *A().languageOverride;
  SystemLanguage l = LanguageFromEnvironment(std::getenv("LANGUAGE"), std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"),
                                             std::getenv("LANG"));
  // No usable locale in the environment (a browser, a bare session): the system's own list.
  if (l == SystemLanguage::Unknown || l == SystemLanguage::Other)
    for (const std::string& p : A().preferredLocales) {
      // The first locale with a listed language wins; when none has one, the environment's Unknown
      // or Other is returned unchanged.
      SystemLanguage q = LanguageFromLocale(p);
      if (q != SystemLanguage::Unknown && q != SystemLanguage::Other) return q;
    }
  return l;
}

void Application::SetSystemLanguageOverride(SystemLanguage l) { A().languageOverride = l; }
void Application::ClearSystemLanguageOverride() { A().languageOverride.reset(); }

// Raises a flag that stays up until ClearQuit(); whoever runs the loop has to poll
// quitRequested().
void Application::Quit() { A().quit = true; }
bool Application::quitRequested() { return A().quit; }
void Application::ClearQuit() { A().quit = false; }
bool Application::isFocused() { return A().focused; }
bool Application::isPaused() { return A().paused; }

#ifdef __EMSCRIPTEN__
// A Blob of the bytes behind a link the page clicks once: the browser's own download.
// clang-format off
EM_JS(void, zan_js_download, (const char* name, const char* data, int size), {
  var bytes = HEAPU8.slice(data, data + size);
  var url = URL.createObjectURL(new Blob([bytes], {type: "application/octet-stream"}));
  var a = document.createElement("a");
  a.href = url;
  a.download = UTF8ToString(name);
  document.body.appendChild(a);
  a.click();
  a.remove();
  setTimeout(function() { URL.revokeObjectURL(url); }, 10000);
});
// clang-format on
#endif

bool Application::CanOfferDownload() {
#ifdef __EMSCRIPTEN__
  return true;
#else
  return false;
#endif
}

bool Application::OfferDownload(const std::string& fileName, const std::string& bytes) {
#ifdef __EMSCRIPTEN__
  // The script copies the bytes out of the heap before this call returns, so the caller's strings
  // need not outlive it. True means the download was started, not that a file was saved.
  zan_js_download(fileName.c_str(), bytes.data(), static_cast<int>(bytes.size()));
  return true;
#else
  (void)fileName;
  (void)bytes;
  return false;
#endif
}

namespace {
Application::NotificationTap gTap = nullptr;
bool gHeld = false;
}  // namespace

void Application::SetNotificationTap(NotificationTap t) { gTap = t; }
void Application::HoldNotifications(bool held) { gHeld = held; }

void Application::NotifyPause(bool paused) {
  // A held report is dropped, not queued: releasing the hold does not replay it, and the state
  // stays as last applied until the next report.
  if (!gHeld) ApplyPause(paused);
}

void Application::NotifyFocus(bool focused) {
  if (!gHeld) ApplyFocus(focused);
}

void Application::ApplyPause(bool paused) {
  // Repeats end here, so the tap and the game see changes and not every report.
  if (A().paused == paused) return;
  // Stored before anyone is told, so a handler that asks isPaused() already gets the new value.
  A().paused = paused;
  // The first argument tells the two events apart: false for pause, true for focus. The tap also
  // hears changes applied while notifications are held.
  if (gTap) gTap(false, paused);
  Engine::Get().BroadcastApplicationPause(paused);
}

void Application::ApplyFocus(bool focused) {
  if (A().focused == focused) return;
  A().focused = focused;
  if (gTap) gTap(true, focused);
  Engine::Get().BroadcastApplicationFocus(focused);
}

void Application::OpenURL(const std::string& url) {
  // Store pages open in the user's browser; the link is logged, never run through a shell.
  Log::Info("open link: " + url);
}

void Device::Vibrate() {
  // Counted even when no vibrator is plugged in.
  ++A().vibrations;
  if (A().vibrator) A().vibrator();
}
int Device::vibrationCount() { return A().vibrations; }
void Device::SetVibrator(std::function<void()> f) { A().vibrator = std::move(f); }
bool Device::hasVibrationMotor() {
  const RuntimePlatform p = Application::platform();
  return A().vibrationMotor || p == RuntimePlatform::Android || p == RuntimePlatform::IPhonePlayer;
}
void Device::SetVibrationMotor(bool has) { A().vibrationMotor = has; }

bool Cursor::visible() { return A().cursorVisible; }
void Cursor::SetVisible(bool v) {
  A().cursorVisible = v;
  // The handler receives the whole cursor state each time, the changed half with the other as it
  // stands. Installing a handler does not call it, so it first hears of the state at the next
  // change.
  if (A().cursorHandler) A().cursorHandler(v, A().lock);
}
CursorLockMode Cursor::lockState() { return A().lock; }
void Cursor::SetLockState(CursorLockMode m) {
  A().lock = m;
  if (A().cursorHandler) A().cursorHandler(A().cursorVisible, m);
}
void Cursor::SetHandler(std::function<void(bool, CursorLockMode)> f) { A().cursorHandler = std::move(f); }

}  // namespace eng
