#pragma once
// Device and application services: frame rate, screen, sleep, platform, system language,
// vibration, cursor, quitting, and the pause and focus events.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace eng {

enum class RuntimePlatform { LinuxPlayer, WindowsPlayer, OSXPlayer, Android, IPhonePlayer, Headless };

enum class SystemLanguage { English, Portuguese, Spanish, German, French, Italian, Other, Unknown };

class Application {
 public:
  static inline int targetFrameRate = -1;  // -1: as fast as vsync allows
  static inline bool runInBackground = false;
  static RuntimePlatform platform();
  // Makes platform() answer as a phone or a desktop would (--platform), so its branches can
  // be exercised on this machine; nullopt restores the build's own platform.
  static void SetPlatformOverride(std::optional<RuntimePlatform> p);
  // From the environment in gettext's order (LANGUAGE's list, then LC_ALL, LC_MESSAGES, LANG:
  // "pt_BR.UTF-8" → Portuguese), else from the system's preferred locales.
  static SystemLanguage systemLanguage();
  static SystemLanguage LanguageFromEnvironment(const char* language, const char* lcAll, const char* lcMessages,
                                                const char* lang);
  // The system's preferred locales, best first (the window backend asks SDL for them).
  static void SetPreferredLocales(std::vector<std::string> locales);
  static SystemLanguage LanguageFromLocale(const std::string& locale);
  static void SetSystemLanguageOverride(SystemLanguage l);  // tests
  static void ClearSystemLanguageOverride();
  static void Quit();
  static bool quitRequested();
  static void ClearQuit();
  static bool isFocused();
  static bool isPaused();
  // Backends report pause (minimised, lost focus on mobile) and focus changes.
  static void NotifyPause(bool paused);
  static void NotifyFocus(bool focused);
  // A recorder sees every pause and focus change that reaches the game; while held, the
  // platform's changes are dropped and only Apply… (a replay's recorded ones) reach it.
  // The browser hands `bytes` to the player as a downloaded file named `fileName`; other
  // platforms cannot (their players export from the command line). False when not offered.
  static bool CanOfferDownload();
  static bool OfferDownload(const std::string& fileName, const std::string& bytes);
  using NotificationTap = void (*)(bool isFocus, bool value);
  static void SetNotificationTap(NotificationTap t);
  static void HoldNotifications(bool held);
  static void ApplyPause(bool paused);
  static void ApplyFocus(bool focused);
  static void OpenURL(const std::string& url);
  static inline std::string version = ZAN_VERSION;  // project(VERSION) in CMakeLists.txt
};

struct ScreenInsets {
  float top = 0, right = 0, bottom = 0, left = 0;
};

class Screen {
 public:
  static inline int width = 540;
  static inline int height = 960;
  static inline float dpi = 96.0f;
  static inline bool fullScreen = false;
  static inline int sleepTimeout = -2;  // SleepTimeout::SystemSetting
  static constexpr int NeverSleep = -1;
  static constexpr int SystemSetting = -2;
  // The edges a notch, rounded corners or a home bar cover, in screen pixels: the layout
  // keeps buttons and text inside. Set by the platform (the page reads the browser's safe
  // area); zero on a desktop window.
  static inline ScreenInsets safeArea{};
};

class Device {
 public:
  static void Vibrate();
  static int vibrationCount();  // how many times the device was asked to vibrate
  // The window backend plugs the real rumble in here.
  static void SetVibrator(std::function<void()> f);
  // Whether the device itself vibrates, as a phone does (a controller's rumble does not
  // count): the phone builds, and a browser that reports touch and navigator.vibrate.
  static bool hasVibrationMotor();
  static void SetVibrationMotor(bool has);
};

enum class CursorLockMode { None, Locked, Confined };

class Cursor {
 public:
  static bool visible();
  static void SetVisible(bool v);
  static CursorLockMode lockState();
  static void SetLockState(CursorLockMode m);
  static void SetHandler(std::function<void(bool visible, CursorLockMode lock)> f);
};

}  // namespace eng
