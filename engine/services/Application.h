#pragma once
// Device and application services: frame rate, screen, sleep, platform, system language,
// vibration, cursor, quitting, and the pause and focus events.
#include <functional>
#include <optional>
#include <string>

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
  // From LC_ALL, LC_MESSAGES or LANG ("pt_BR.UTF-8" → Portuguese).
  static SystemLanguage systemLanguage();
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
  static void OpenURL(const std::string& url);
  static inline std::string version = "1.0.0";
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
};

class Device {
 public:
  static void Vibrate();
  static int vibrationCount();  // how many times the device was asked to vibrate
  // The window backend plugs the real rumble in here.
  static void SetVibrator(std::function<void()> f);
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
