#pragma once
// What only the browser has: the main loop that the page drives, the profile folder kept in
// IndexedDB, the page's status line and notes, and the page address's query parameters.
#include <functional>
#include <memory>
#include <string>

namespace eng {

class GuiLayer;

class WebPlatform {
 public:
  enum class StoreState { Opening, Persistent, MemoryOnly };

  // Mounts `dir` on IndexedDB and starts copying the saved files in (asynchronous).
  static void MountStore(const std::string& dir);
  static StoreState storeState();
  // Why the store runs in memory (empty while it is persistent or opening).
  static std::string storeError();
  // Copies the folder out to IndexedDB; calls during a copy are merged into one more copy.
  static void FlushStore();
  // Flushes still running or pending (tests wait for none before reloading the page).
  static int flushesInFlight();

  // Hands `frame` to the browser, which calls it once per display refresh; never returns.
  static void RunMainLoop(std::function<void()> frame);

  // The page's status line under the loading bar, and a note that stays over the game.
  static void SetStatus(const std::string& text);
  static void ShowNote(const std::string& text);
  static void Ready();  // the game draws its first frame: the loading screen goes away

  // The page's GUI canvas (#gui, over the game's canvas) with a WebGL 2 context of its own,
  // for the renderer's 2-D layer; none (with a log line) when the page cannot give one.
  // Needs the game's context current; leaves it current.
  static std::unique_ptr<GuiLayer> CreateGuiLayer();

  // The canvas's size in CSS pixels (the window size the game is created with).
  static void CanvasCssSize(int& w, int& h);
  // "?seed=3&autoplay" → value of `key` ("" for a bare key), or `def` when absent.
  static std::string QueryParam(const std::string& key, const std::string& def);
  static bool HasQueryParam(const std::string& key);
};

}  // namespace eng
