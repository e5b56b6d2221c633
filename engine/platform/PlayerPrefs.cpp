/*
 * Keeps key-value preferences in memory and writes them to a SQLite table in batches. Getters read
 * only the in-memory map; setters change it at once and also note the change as dirty. Save writes
 * the noted changes in one transaction, called directly, by Tick after a delay, or by Close. All
 * calls share one Store without a lock, so they must not run at the same time.
 */
#include "engine/platform/PlayerPrefs.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <optional>

#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace eng {

namespace {
struct Value {
  bool isFloat = false;
  std::string s;
  float f = 0;
};
// A null db while open means memory only: reads and writes still work, but Save returns false.
struct Store {
  sqlite3* db = nullptr;
  fs::path file;
  bool open = false;
  std::map<std::string, Value, std::less<>> values;
  // Holds just the last change per key, so setting a key ten times between saves costs one write.
  std::map<std::string, std::optional<Value>, std::less<>> dirty;  // nullopt = delete
  bool wipeAll = false;
  double firstDirtyAt = -1;
  double lastNow = 0;
  bool warnedReadOnly = false;
  std::function<void()> onCommit;
};
Store& S() {
  static Store s;
  return s;
}

bool Exec(sqlite3* db, const char* sql) {
  char* err = nullptr;
  int rc = sqlite3_exec(db, sql, nullptr, nullptr, &err);
  if (err) sqlite3_free(err);
  return rc == SQLITE_OK;
}

// Returns true only if the rows were read to the end. A failure midway leaves the earlier rows in
// out, so the caller has to clear it.
bool LoadAll(sqlite3* db, std::map<std::string, Value, std::less<>>& out) {
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT key, kind, text_value, float_value FROM prefs", -1, &st, nullptr) != SQLITE_OK)
    return false;
  int rc;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    Value v;
    std::string key(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    v.isFloat = sqlite3_column_int(st, 1) == 1;
    // Float rows are saved with a NULL text, which leaves the string empty here.
    if (const unsigned char* t = sqlite3_column_text(st, 2)) v.s = reinterpret_cast<const char*>(t);
    v.f = static_cast<float>(sqlite3_column_double(st, 3));
    out[key] = v;
  }
  sqlite3_finalize(st);
  return rc == SQLITE_DONE;
}

// `corrupt` tells a file that is not a readable store from one we merely cannot open.
sqlite3* OpenDb(const fs::path& file, std::map<std::string, Value, std::less<>>& values, bool& corrupt) {
  corrupt = false;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    // SQLite usually hands out a handle even when opening fails, and it still has to be closed.
    if (db) sqlite3_close(db);
    return nullptr;
  }
  // Wait up to 2000 ms for another connection's lock before a statement fails as busy.
  sqlite3_busy_timeout(db, 2000);
  // A full sync on every commit: a crash never loses what Save() reported as saved.
  bool ok = Exec(db, "PRAGMA synchronous=FULL") &&
            Exec(db,
                 "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY, kind INTEGER NOT NULL, "
                 "text_value TEXT, float_value REAL)") &&
            LoadAll(db, values);
  if (!ok) {
    // Read the code before closing the handle. A locked or read-only file leaves corrupt false, so
    // Open does not move a healthy file aside.
    int rc = sqlite3_errcode(db);
    corrupt = rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT;
    values.clear();
    sqlite3_close(db);
    return nullptr;
  }
  return db;
}

double Now() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void MarkDirty(std::string_view key, std::optional<Value> v) {
  Store& s = S();
  s.dirty[std::string(key)] = std::move(v);
  // Only the first unsaved change starts the clock. With changes at 10.0 and 10.4 the delay counts
  // from 10.0, so steady writing cannot put off the flush.
  if (s.firstDirtyAt < 0) s.firstDirtyAt = Now();
}
}  // namespace

fs::path DefaultDataDir() {
  // A variable that is set but empty counts as unset; the last fallback is relative to the working
  // directory.
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return fs::path(x) / "zandorinho";
  if (const char* h = std::getenv("HOME"); h && *h) return fs::path(h) / ".local" / "share" / "zandorinho";
  return fs::path(".zandorinho");
}

void PlayerPrefs::Open(const fs::path& dir) {
  // Must come before the clearing below, since it saves pending changes to the previous store.
  Close();
  Store& s = S();
  s.values.clear();
  s.dirty.clear();
  s.wipeAll = false;
  s.firstDirtyAt = -1;
  s.open = true;
  std::error_code ec;
  fs::create_directories(dir, ec);
  s.file = dir / "prefs.sqlite";
  bool corrupt = false;
  s.db = OpenDb(s.file, s.values, corrupt);
  if (!s.db && corrupt) {
    // Unreadable: keep the bad file for support and start empty.
    auto stamp = std::chrono::system_clock::now().time_since_epoch().count();
    fs::path kept = s.file;
    kept += ".corrupt-" + std::to_string(stamp);
    fs::rename(s.file, kept, ec);
    // Retry only once the bad file is out of the way; if the rename fails, db stays null and the
    // session runs in memory.
    if (!ec) {
      Log::Error("preference file " + s.file.string() + " is unreadable; kept as " + kept.string() +
                 " and starting with empty preferences");
      s.values.clear();
      s.db = OpenDb(s.file, s.values, corrupt);
    }
  }
  if (!s.db) {
    s.values.clear();
    Log::Error("cannot write preferences in " + dir.string() + "; nothing will be saved this session");
    s.warnedReadOnly = true;
  }
}

void PlayerPrefs::OpenInMemory(const std::string& why) {
  Close();
  Store& s = S();
  s.values.clear();
  s.dirty.clear();
  s.wipeAll = false;
  s.firstDirtyAt = -1;
  s.file.clear();
  s.open = true;
  Log::Error("preferences are kept in memory only (" + why + "); nothing will be saved this session");
  s.warnedReadOnly = true;
}

void PlayerPrefs::SetCommitListener(std::function<void()> f) { S().onCommit = std::move(f); }

// Saves while the handle is still open. The values stay in the map, so getters keep answering
// afterwards.
void PlayerPrefs::Close() {
  Store& s = S();
  if (!s.open) return;
  Save();
  if (s.db) sqlite3_close(s.db);
  s.db = nullptr;
  s.open = false;
}

bool PlayerPrefs::IsOpen() { return S().open; }
bool PlayerPrefs::Persistent() { return S().db != nullptr; }
fs::path PlayerPrefs::FilePath() { return S().file; }

std::string PlayerPrefs::GetString(std::string_view key, std::string_view def) {
  auto it = S().values.find(key);
  // A key of the other kind counts as missing: after SetFloat, GetString returns def.
  if (it == S().values.end() || it->second.isFloat) return std::string(def);
  return it->second.s;
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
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
  Value v{true, {}, value};
  S().values[std::string(key)] = v;
  MarkDirty(key, v);
}

int PlayerPrefs::GetInt(std::string_view key, int def) {
  auto it = S().values.find(key);
  if (it == S().values.end() || !it->second.isFloat) return def;
  // The cast drops the fraction, so a stored 2.9 reads as 2 and -2.9 as -2.
  return static_cast<int>(it->second.f);
}

// Integers share the float kind, so GetFloat reads them too. Whole numbers are exact up to
// 16777216 in size.
void PlayerPrefs::SetInt(std::string_view key, int value) { SetFloat(key, static_cast<float>(value)); }

bool PlayerPrefs::HasKey(std::string_view key) { return S().values.count(key) > 0; }

void PlayerPrefs::DeleteKey(std::string_view key) {
  auto it = S().values.find(key);
  if (it == S().values.end()) return;
  S().values.erase(it);
  MarkDirty(key, std::nullopt);
}

void PlayerPrefs::DeleteAll() {
  S().values.clear();
  // Earlier changes are covered by the wipe. Later ones gather in dirty again and are written
  // after it.
  S().dirty.clear();
  S().wipeAll = true;
  if (S().firstDirtyAt < 0) S().firstDirtyAt = Now();
}

bool PlayerPrefs::HasUnsavedChanges() { return !S().dirty.empty() || S().wipeAll; }

// All or nothing. With nothing to write, the result just tells whether there is a store.
bool PlayerPrefs::Save() {
  Store& s = S();
  if (!HasUnsavedChanges()) return s.db != nullptr;
  if (!s.db) {
    if (!s.warnedReadOnly) {
      Log::Error("preferences cannot be saved (no writable store)");
      s.warnedReadOnly = true;
    }
    return false;
  }
  // Takes the write lock up front, so a conflict shows before any row is touched.
  bool ok = Exec(s.db, "BEGIN IMMEDIATE");
  // The wipe has to run before the loop, or it would delete the rows just written.
  if (ok && s.wipeAll) ok = Exec(s.db, "DELETE FROM prefs");
  sqlite3_stmt* up = nullptr;
  sqlite3_stmt* del = nullptr;
  if (ok)
    ok = sqlite3_prepare_v2(s.db,
                            "INSERT INTO prefs (key, kind, text_value, float_value) VALUES (?1, ?2, ?3, ?4) "
                            "ON CONFLICT(key) DO UPDATE SET kind=excluded.kind, text_value=excluded.text_value, "
                            "float_value=excluded.float_value",
                            -1, &up, nullptr) == SQLITE_OK &&
         sqlite3_prepare_v2(s.db, "DELETE FROM prefs WHERE key = ?1", -1, &del, nullptr) == SQLITE_OK;
  for (auto it = s.dirty.begin(); ok && it != s.dirty.end(); ++it) {
    const std::string& key = it->first;
    if (it->second) {
      const Value& v = *it->second;
      // A stepped statement must be reset before it can be bound and run for the next key.
      sqlite3_reset(up);
      sqlite3_bind_text(up, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
      sqlite3_bind_int(up, 2, v.isFloat ? 1 : 0);
      if (v.isFloat)
        sqlite3_bind_null(up, 3);
      else
        sqlite3_bind_text(up, 3, v.s.data(), static_cast<int>(v.s.size()), SQLITE_TRANSIENT);
      sqlite3_bind_double(up, 4, v.f);
      ok = sqlite3_step(up) == SQLITE_DONE;
    } else {
      sqlite3_reset(del);
      sqlite3_bind_text(del, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
      ok = sqlite3_step(del) == SQLITE_DONE;
    }
  }
  // Either may be null if an earlier step failed.
  if (up) sqlite3_finalize(up);
  if (del) sqlite3_finalize(del);
  if (ok) ok = Exec(s.db, "COMMIT");
  // The dirty entries, wipe flag and start time are kept, so the next Save tries the same batch
  // again.
  if (!ok) {
    Exec(s.db, "ROLLBACK");
    Log::Error(std::string("saving preferences failed: ") + sqlite3_errmsg(s.db));
    return false;
  }
  s.dirty.clear();
  s.wipeAll = false;
  s.firstDirtyAt = -1;
  // Called after the state is cleared, so a preference set by the listener starts a new batch.
  if (s.onCommit) s.onCommit();
  return true;
}

// Ignores its argument and measures with the steady clock, so changes to the system time do not
// shift the delay.
void PlayerPrefs::Tick(double) {
  Store& s = S();
  if (s.firstDirtyAt >= 0 && Now() - s.firstDirtyAt >= flushDelaySeconds) Save();
}

}  // namespace eng
