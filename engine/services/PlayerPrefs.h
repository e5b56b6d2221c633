#pragma once
// The preference store: string and float values by key in a SQLite file under the data
// folder. Writes are kept in memory and flushed by Save(), by the store a few seconds after
// the first unsaved write, and at exit. Keys and values are always bound as parameters.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace eng {

class PlayerPrefs {
 public:
  enum class OpenResult {
    Persistent,  // values are read from and saved to the file
    MemoryOnly,  // the folder or file cannot be used; values live for this session only
    InUse,       // another process has this store open; nothing is read or saved
  };
  // Opens (or creates) the store in `dir`. A damaged file is kept beside it under a new name
  // and the values that still read are carried into a fresh store; an unwritable folder gives
  // a store that keeps values in memory only (logged once). Only one process at a time owns
  // a store, so one can never overwrite what another saved.
  static OpenResult Open(const std::filesystem::path& dir);
  // A store that keeps values for this session only (the platform refused persistent storage;
  // `quiet`: nothing was to be saved anyway, so no error is logged).
  static void OpenInMemory(const std::string& why, bool quiet = false);
  static bool Close();  // flushes; false when unsaved changes could not be written
  static bool IsOpen();
  static bool Persistent();  // false when nothing will reach the disk
  static std::filesystem::path FilePath();
  // Why the store is not persistent or why the last save failed, in words for the player.
  static std::string LastError();

  static std::string GetString(std::string_view key, std::string_view def = "");
  static void SetString(std::string_view key, std::string_view value);
  static float GetFloat(std::string_view key, float def = 0.0f);
  static void SetFloat(std::string_view key, float value);
  static int GetInt(std::string_view key, int def = 0);
  static void SetInt(std::string_view key, int value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  // Writes every pending change in one transaction; true when it reached the disk.
  static bool Save();
  // Called once a frame: saves when a write has waited longer than the flush delay.
  static void Tick(double realNow);
  static bool HasUnsavedChanges();
  // Called after every commit that reached the file: platforms whose file system is itself a
  // cache (the browser's IndexedDB) copy it out from here.
  static void SetCommitListener(std::function<void()> f);

  // While isolated nothing reaches the disk and every change is undone by EndIsolation:
  // watching a replay plays a run on the profile it was recorded with, and must leave the
  // player's own profile as it was. Pending changes are saved first.
  static void BeginIsolation();
  static void EndIsolation();
  static bool Isolated();

  static inline double flushDelaySeconds = 3.0;
};

// The user's data folder: --data-dir, else $XDG_DATA_HOME/zandorinho, else ~/.local/share/zandorinho.
std::filesystem::path DefaultDataDir();

}  // namespace eng
