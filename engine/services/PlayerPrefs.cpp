/*
 * Holds the preferences in a map that answers reads without touching the file, beside a list of
 * changes the file does not have yet. Setters and deletes update both; Save() hands the list to
 * PrefsDatabase as one batch and empties it once that succeeds. Open() takes the process lock
 * before the database and falls back to a store in memory when either cannot be used. Tick() saves
 * after a delay, and isolation puts a snapshot of the map back when it ends.
 */
#include "engine/services/PlayerPrefs.h"

#include <chrono>
#include <cstdlib>
#include <limits>

#include "engine/core/Log.h"
#include "engine/services/PrefsDatabase.h"
#include "engine/services/ProcessLock.h"

namespace fs = std::filesystem;

namespace eng {

namespace {
using Value = PrefValue;
struct Store {
  PrefsDatabase db;
  ProcessLock lock;
  fs::path file;
  bool open = false;
  PrefMap values;
  // One entry per key, so the last write wins; an empty optional means the key is to be deleted.
  PrefChanges dirty;
  // The table is to be emptied before the entries in dirty are written.
  bool wipeAll = false;
  // Negative while no change is waiting to be saved.
  double firstDirtyAt = -1;
  bool warnedReadOnly = false;
  std::string lastError;
  std::function<void()> onCommit;
  bool isolated = false;
  PrefMap savedValues;
};
Store& S() {
  static Store s;
  return s;
}

// A steady clock, so a change of the system time neither hurries nor delays a save.
double Now() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void MarkDirty(std::string_view key, std::optional<Value> v) {
  Store& s = S();
  s.dirty[std::string(key)] = std::move(v);
  // Later writes do not restart the wait, so a steady stream of them cannot put off the save: with
  // writes at 0, 1 and 2 seconds and a delay of 3, it falls due at 3.
  if (s.firstDirtyAt < 0) s.firstDirtyAt = Now();
}
}  // namespace

fs::path DefaultDataDir() {
  // XDG paths must be absolute: a relative XDG_DATA_HOME is ignored, as desktops do.
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x && fs::path(x).is_absolute())
    return fs::path(x) / "zandorinho";
  if (const char* h = std::getenv("HOME"); h && *h) return fs::path(h) / ".local" / "share" / "zandorinho";
  // The last resort is relative to the working directory.
  return fs::path(".zandorinho");
}

PlayerPrefs::OpenResult PlayerPrefs::Open(const fs::path& dir) {
  // Runs before the reset below, while the previous store's pending changes and file are still in
  // place to be flushed.
  Close();
  Store& s = S();
  s.values.clear();
  s.dirty.clear();
  s.wipeAll = false;
  s.firstDirtyAt = -1;
  // Set before anything can fail: a store in memory, or one in use elsewhere, counts as open too.
  // Persistent() is what tells them apart.
  s.open = true;
  s.warnedReadOnly = false;
  s.lastError.clear();
  s.file = dir / "prefs.sqlite";
  // Closing the database is what makes Persistent() false. keepValues spares values already read
  // from the profile so the session can play on them, and warnedReadOnly stops Save() from logging
  // the same trouble again.
  auto memoryOnly = [&](const std::string& why, bool keepValues = false) {
    s.db.Close();
    s.lock.Release();
    if (!keepValues) s.values.clear();
    s.lastError = why;
    Log::Error("cannot write preferences in " + dir.string() + " (" + why + "); nothing will be saved this session");
    s.warnedReadOnly = true;
    return OpenResult::MemoryOnly;
  };
  std::error_code ec;
  if (dir.empty()) return memoryOnly("no folder was given");
  fs::create_directories(dir, ec);
  if (ec) return memoryOnly(ec.message());
  if (!fs::is_directory(dir, ec)) return memoryOnly("it is not a folder");
  // The lock comes before the database because opening a damaged file renames and replaces it,
  // which must not happen under another process.
  switch (s.lock.Acquire(dir / "prefs.lock")) {
    case ProcessLock::Result::Acquired:
      break;
    case ProcessLock::Result::HeldByOther:
      s.lastError = "the profile in " + dir.string() + " is in use by another Zandorinho" +
                    (s.lock.holder() > 0 ? " (process " + std::to_string(s.lock.holder()) + ")" : std::string()) +
                    "; close it and try again";
      // The caller tells the player; there is nothing to log into a store we do not own.
      s.warnedReadOnly = true;
      return OpenResult::InUse;
    case ProcessLock::Result::Unavailable: {
      // A folder we cannot create a file in (read-only) cannot be saved to, but what it
      // holds is still the player's profile: read it and play without saving.
      const std::string why = s.lock.error();
      if (s.db.OpenReadOnly(s.file, s.values)) {
        s.db.Close();
        return memoryOnly(why + "; the profile was read and nothing will change it", true);
      }
      return memoryOnly(why);
    }
  }
  // After a failed open, salvagedOnly() says that values were still read from a damaged file;
  // those are kept for the session, otherwise it starts empty.
  if (!s.db.Open(s.file, s.values)) return memoryOnly(s.db.error(), s.db.salvagedOnly());
  return OpenResult::Persistent;
}

void PlayerPrefs::OpenInMemory(const std::string& why, bool quiet) {
  Close();
  Store& s = S();
  s.values.clear();
  s.dirty.clear();
  s.wipeAll = false;
  s.firstDirtyAt = -1;
  s.file.clear();
  s.open = true;
  s.lastError = why;
  if (!quiet) Log::Error("preferences are kept in memory only (" + why + "); nothing will be saved this session");
  // Set even when quiet, so a later Save() does not log the error that was held back here.
  s.warnedReadOnly = true;
}

void PlayerPrefs::SetCommitListener(std::function<void()> f) { S().onCommit = std::move(f); }

bool PlayerPrefs::Close() {
  Store& s = S();
  if (!s.open) return true;
  // Saving needs the database, and the lock is released last so that no other process opens the
  // file during the write.
  const bool saved = !HasUnsavedChanges() || Save();
  s.db.Close();
  s.lock.Release();
  s.open = false;
  return saved;
}

bool PlayerPrefs::IsOpen() { return S().open; }
bool PlayerPrefs::Persistent() { return S().db.isOpen(); }
std::string PlayerPrefs::LastError() { return S().lastError; }
fs::path PlayerPrefs::FilePath() { return S().file; }

std::string PlayerPrefs::GetString(std::string_view key, std::string_view def) {
  auto it = S().values.find(key);
  // A value of the other kind is not converted: a key holding a number gives the default here, as
  // one holding text does in GetFloat().
  if (it == S().values.end() || it->second.isFloat) return std::string(def);
  return it->second.s;
}

// The limits are the ones PrefsDatabase applies when it reads a row, so a larger value would be
// skipped at the next start.
void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
  // Nothing of this game comes near the cap; a value past it is refused, the old one kept.
  if (value.size() > kMaxPrefValueBytes || key.size() > kMaxPrefKeyBytes) {
    Log::Error("preference \"" + std::string(key.substr(0, 64)) + "\" not stored: " + std::to_string(value.size()) +
               " bytes is more than a value may hold");
    return;
  }
  Value v{false, std::string(value), 0};
  S().values[std::string(key)] = v;
  MarkDirty(key, v);
}

float PlayerPrefs::GetFloat(std::string_view key, float def) {
  auto it = S().values.find(key);
  if (it == S().values.end() || !it->second.isFloat) return def;
  return it->second.f;
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
  if (key.size() > kMaxPrefKeyBytes) return;
  Value v{true, {}, value};
  S().values[std::string(key)] = v;
  MarkDirty(key, v);
}

int PlayerPrefs::GetInt(std::string_view key, int def) {
  auto it = S().values.find(key);
  if (it == S().values.end() || !it->second.isFloat) return def;
  // Held at the ends of int: a float beyond them does not convert.
  const float f = it->second.f;
  // This is the largest float below 2^31; the next one up is 2147483648, already past int. Values
  // between the two limits lose their fraction: 2.9 gives 2 and -2.9 gives -2.
  if (f >= 2147483520.0f) return std::numeric_limits<int>::max();
  if (f <= -2147483648.0f) return std::numeric_limits<int>::min();
  return static_cast<int>(f);
}

// Kept as a float, which holds whole numbers exactly up to 16777216; 16777217 comes back as
// 16777216.
void PlayerPrefs::SetInt(std::string_view key, int value) { SetFloat(key, static_cast<float>(value)); }

bool PlayerPrefs::HasKey(std::string_view key) { return S().values.count(key) > 0; }

void PlayerPrefs::DeleteKey(std::string_view key) {
  auto it = S().values.find(key);
  // An absent key leaves nothing to save.
  if (it == S().values.end()) return;
  S().values.erase(it);
  MarkDirty(key, std::nullopt);
}

void PlayerPrefs::DeleteAll() {
  S().values.clear();
  // The wipe covers earlier changes, while later ones are written after it: setting a, deleting
  // all and setting b leaves just b in the file.
  S().dirty.clear();
  S().wipeAll = true;
  if (S().firstDirtyAt < 0) S().firstDirtyAt = Now();
}

bool PlayerPrefs::HasUnsavedChanges() { return !S().dirty.empty() || S().wipeAll; }

bool PlayerPrefs::Save() {
  Store& s = S();
  if (s.isolated) return true;
  // With nothing pending the answer is whether the store is on disk at all, so a store in memory
  // gives false.
  if (!HasUnsavedChanges()) return s.db.isOpen();
  if (!s.db.isOpen()) {
    if (!s.warnedReadOnly) {
      Log::Error("preferences cannot be saved (" + (s.lastError.empty() ? std::string("no store") : s.lastError) + ")");
      s.warnedReadOnly = true;
    }
    return false;
  }
  // The write is one transaction, so on failure dirty and wipeAll stay as they are and the whole
  // batch is tried again.
  if (!s.db.Write(s.dirty, s.wipeAll)) {
    // Logged once per cause, not at every retry.
    if (s.db.error() != s.lastError) Log::Error(s.db.error());
    s.lastError = s.db.error();
    // Try again at the next flush rather than at once on every frame.
    s.firstDirtyAt = Now();
    return false;
  }
  s.lastError.clear();
  s.dirty.clear();
  s.wipeAll = false;
  s.firstDirtyAt = -1;
  // Called after the reset, so a preference set by the listener starts a new batch.
  if (s.onCommit) s.onCommit();
  return true;
}

void PlayerPrefs::BeginIsolation() {
  Store& s = S();
  if (s.isolated) return;
  // Must come before the flag is set, since Save() does nothing while isolated.
  Save();
  s.savedValues = s.values;
  s.isolated = true;
}

void PlayerPrefs::EndIsolation() {
  Store& s = S();
  if (!s.isolated) return;
  s.values = std::move(s.savedValues);
  s.savedValues.clear();
  // What is pending now was written during isolation and must not reach the file.
  s.dirty.clear();
  s.wipeAll = false;
  s.firstDirtyAt = -1;
  s.isolated = false;
}

bool PlayerPrefs::Isolated() { return S().isolated; }

void PlayerPrefs::Tick(double) {
  Store& s = S();
  if (s.isolated) return;
  // Measured on the clock that stamped the first change, not on the time passed in.
  if (s.firstDirtyAt >= 0 && Now() - s.firstDirtyAt >= flushDelaySeconds) Save();
}

}  // namespace eng
