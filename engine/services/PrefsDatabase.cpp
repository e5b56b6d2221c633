#include "engine/services/PrefsDatabase.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cfloat>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/core/Log.h"
#include "engine/services/AtomicFile.h"
#include "engine/services/PrefsSalvage.h"

namespace fs = std::filesystem;

namespace eng {

namespace {

constexpr const char* kCreate =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY, kind INTEGER NOT NULL, text_value TEXT, float_value REAL)";
constexpr int kMaxLoggedRows = 5;
// A store of this game is well under a megabyte; a damaged file far larger is not read whole.
constexpr std::uintmax_t kMaxSalvageBytes = 256u << 20;

// Whether an error at open means the file's content is not a usable store (so it is kept
// aside and replaced) rather than something around it: a lock, the disk, permissions or
// memory, after which the file is never moved.
bool Damage(int rc, const fs::path& file) {
  switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOMEM:
    case SQLITE_INTERRUPT:
    case SQLITE_IOERR:
    case SQLITE_FULL:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH:
    case SQLITE_NOLFS:
    case SQLITE_PROTOCOL:
      return false;
    case SQLITE_READONLY:
      // A writable file that SQLite will only read carries a format it cannot write.
      return ::access(file.c_str(), W_OK) == 0;
    default:
      return true;
  }
}

bool Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

// Fault injection for the kill tests: with ZAN_KILL_AT_WRITE=N the process SIGKILLs itself
// just before its Nth write statement, so a test can stop it at every point of a save by count.
void DieAtChosenWrite() {
  static long written = 0;
  const char* at = std::getenv("ZAN_KILL_AT_WRITE");
  if (at && ++written == std::atol(at)) ::raise(SIGKILL);
}

std::string Stamp() { return std::to_string(std::chrono::system_clock::now().time_since_epoch().count()); }

// One row as written by this store, or why it is not one.
bool ReadRow(sqlite3_stmt* st, std::string& key, PrefValue& v, const char*& why) {
  if (sqlite3_column_type(st, 0) != SQLITE_TEXT) {
    why = "its key is not text";
    return false;
  }
  const int valueType = sqlite3_column_type(st, 2);  // asked before any conversion
  if (static_cast<size_t>(sqlite3_column_bytes(st, 0)) > kMaxPrefKeyBytes ||
      ((valueType == SQLITE_TEXT || valueType == SQLITE_BLOB) &&
       static_cast<size_t>(sqlite3_column_bytes(st, 2)) > kMaxPrefValueBytes)) {
    why = "it is larger than a value may be";
    return false;
  }
  key.assign(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)),
             static_cast<size_t>(sqlite3_column_bytes(st, 0)));
  if (sqlite3_column_type(st, 1) != SQLITE_INTEGER) {
    why = "its kind is not a number";
    return false;
  }
  const sqlite3_int64 kind = sqlite3_column_int64(st, 1);
  if (kind == 0) {
    // Another program may have stored the text as a BLOB: its bytes are the value all the same.
    const int t = valueType;
    if (t != SQLITE_TEXT && t != SQLITE_BLOB) {
      why = "its text value is not text";
      return false;
    }
    v.isFloat = false;
    const void* bytes = t == SQLITE_BLOB ? sqlite3_column_blob(st, 2) : sqlite3_column_text(st, 2);
    v.s.assign(static_cast<const char*>(bytes ? bytes : ""), static_cast<size_t>(sqlite3_column_bytes(st, 2)));
    v.f = 0;
    return true;
  }
  if (kind == 1) {
    const int t = sqlite3_column_type(st, 3);
    const double d = sqlite3_column_double(st, 3);
    if ((t != SQLITE_FLOAT && t != SQLITE_INTEGER) || !std::isfinite(d) || std::fabs(d) > FLT_MAX) {
      why = "its number is missing or out of range";
      return false;
    }
    v.isFloat = true;
    v.s.clear();
    v.f = static_cast<float>(d);
    return true;
  }
  why = "its kind is unknown";
  return false;
}

struct ReadResult {
  int rc = SQLITE_OK;  // of the last step (SQLITE_DONE when every row was read)
  int skipped = 0;
  int duplicates = 0;
  std::vector<sqlite3_int64> unreadable;  // row ids of skipped rows whose key is text
};

// Reads rows in the order `sql` gives. With `keepFirst`, a key already in `out` is left as
// it is (a second pass over a damaged file only fills what the first could not reach).
ReadResult ReadRows(sqlite3* db, const char* sql, PrefMap& out, bool keepFirst) {
  ReadResult r;
  sqlite3_stmt* st = nullptr;
  r.rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
  if (r.rc != SQLITE_OK) return r;
  std::string key;
  PrefValue v;
  const char* why = "";
  while ((r.rc = sqlite3_step(st)) == SQLITE_ROW) {
    if (!ReadRow(st, key, v, why)) {
      if (++r.skipped <= kMaxLoggedRows) Log::Warning(std::string("preference row skipped: ") + why);
      if (sqlite3_column_type(st, 0) == SQLITE_TEXT && sqlite3_column_count(st) > 4)
        r.unreadable.push_back(sqlite3_column_int64(st, 4));
      continue;
    }
    auto [it, fresh] = out.try_emplace(key, v);
    if (!fresh) {
      ++r.duplicates;
      if (!keepFirst) it->second = v;
    }
  }
  sqlite3_finalize(st);
  return r;
}

constexpr const char* kSelectForward = "SELECT key, kind, text_value, float_value, rowid FROM prefs ORDER BY rowid";
constexpr const char* kSelectBackward = "SELECT key, kind, text_value, float_value FROM prefs ORDER BY rowid DESC";
constexpr const char* kSelectAny = "SELECT key, kind, text_value, float_value FROM prefs";

// Reads rows one by one by row id, past pages that no longer read. Row ids of this store are
// dense from 1 (a key keeps its row when it changes), so the search stops well past the last
// row found.
void ProbeRows(sqlite3* db, PrefMap& out) {
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT key, kind, text_value, float_value FROM prefs WHERE rowid = ?1", -1, &st,
                         nullptr) != SQLITE_OK)
    return;
  constexpr sqlite3_int64 kPastLast = 4096, kMaxRowId = 1 << 20;
  std::string key;
  PrefValue v;
  const char* why = "";
  for (sqlite3_int64 id = 1, last = 0; id <= last + kPastLast && id <= kMaxRowId; ++id) {
    sqlite3_reset(st);
    sqlite3_bind_int64(st, 1, id);
    if (sqlite3_step(st) != SQLITE_ROW) continue;
    last = id;
    if (ReadRow(st, key, v, why)) out.try_emplace(key, v);
  }
  sqlite3_finalize(st);
}

// The table as this store creates it: exactly one primary-key column, "key", and the value columns.
bool OurSchema(sqlite3* db) {
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT name, pk FROM pragma_table_info('prefs')", -1, &st, nullptr) != SQLITE_OK)
    return false;
  int pkColumns = 0, found = 0;
  bool keyIsPk = false;
  while (sqlite3_step(st) == SQLITE_ROW) {
    const unsigned char* n = sqlite3_column_text(st, 0);
    const std::string name = n ? reinterpret_cast<const char*>(n) : "";
    const int pk = sqlite3_column_int(st, 1);
    if (pk > 0) ++pkColumns;
    if (name == "key") keyIsPk = pk == 1;
    if (name == "key" || name == "kind" || name == "text_value" || name == "float_value") ++found;
  }
  sqlite3_finalize(st);
  return keyIsPk && pkColumns == 1 && found == 4;
}

}  // namespace

void PrefsDatabase::Fail(const std::string& what) {
  error_ = what;
  if (db_) {
    const char* m = sqlite3_errmsg(db_);
    if (m && sqlite3_errcode(db_) != SQLITE_OK) error_ += std::string(": ") + m;
  }
}

void PrefsDatabase::Close() {
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

PrefsDatabase::Check PrefsDatabase::OpenAndCheck(const fs::path& file, PrefMap& values) {
  Close();
  values.clear();
  if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    Fail("cannot open " + file.string());
    Close();
    return Check::Failed;
  }
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, 2000);
  auto verdict = [&](const std::string& what) {
    const bool damaged = Damage(sqlite3_extended_errcode(db_), file);
    Fail(what);
    Close();
    return damaged ? Check::Damaged : Check::Failed;
  };
  // A full sync on every commit: a crash never loses what was reported as saved.
  if (!Exec(db_, "PRAGMA synchronous=FULL")) return verdict("cannot set up " + file.string());

  sqlite3_stmt* st = nullptr;
  // The full check, not the quick one: an index that lost a key would let a save add the key
  // a second time instead of replacing it. The store is small; this takes milliseconds.
  if (sqlite3_prepare_v2(db_, "PRAGMA integrity_check", -1, &st, nullptr) != SQLITE_OK)
    return verdict("cannot check " + file.string());
  int rows = 0;
  bool ok = false;
  int rc;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    const unsigned char* t = sqlite3_column_text(st, 0);
    ok = ++rows == 1 && t && std::string(reinterpret_cast<const char*>(t)) == "ok";
  }
  sqlite3_finalize(st);
  if (rc != SQLITE_DONE) return verdict("cannot check " + file.string());
  if (!ok) {
    error_ = file.string() + " failed its integrity check";
    Close();
    return Check::Damaged;
  }
  // A header SQLite will only read (a write version it does not know) cannot take a save:
  // the file is rebuilt like any other it cannot use as it is.
  if (sqlite3_db_readonly(db_, "main") == 1 && ::access(file.c_str(), W_OK) == 0) {
    error_ = file.string() + " can only be read by this SQLite";
    Close();
    return Check::Damaged;
  }
  if (!EnsureSchema()) return verdict("cannot prepare " + file.string());
  ReadResult r = ReadRows(db_, kSelectForward, values, false);
  rowsSkipped_ = r.skipped;
  if (r.rc != SQLITE_DONE) return verdict("cannot read " + file.string());
  if (r.duplicates > 0) {
    // The key is unique by the schema, so a repeated one means a damaged index.
    error_ = file.string() + " holds a key twice";
    Close();
    return Check::Damaged;
  }
  if (!r.unreadable.empty()) KeepUnreadableRows(r.unreadable);
  return Check::Ok;
}

bool PrefsDatabase::EnsureSchema() {
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT count(*) FROM sqlite_master WHERE type='table' AND name='prefs'", -1, &st,
                         nullptr) != SQLITE_OK)
    return false;
  const bool exists = sqlite3_step(st) == SQLITE_ROW && sqlite3_column_int(st, 0) > 0;
  sqlite3_finalize(st);
  if (!exists) return Exec(db_, kCreate);
  if (OurSchema(db_)) return true;

  // Another program made this table: keep it in the file under a new name and carry its
  // usable rows (the last of a repeated key wins) into a table whose key is unique.
  PrefMap rows;
  if (ReadRows(db_, kSelectForward, rows, false).rc != SQLITE_DONE) {
    rows.clear();
    ReadRows(db_, kSelectAny, rows, false);
  }
  const std::string kept = "prefs_kept_" + Stamp();
  const std::string rename = "ALTER TABLE prefs RENAME TO \"" + kept + "\"";
  if (!Exec(db_, "BEGIN IMMEDIATE")) return false;
  bool ok = Exec(db_, rename.c_str()) && Exec(db_, kCreate);
  if (ok) {
    PrefChanges all;
    for (auto& [k, v] : rows) all.emplace(k, v);
    ok = Write(all, false) && Exec(db_, "COMMIT");
  }
  if (!ok) {
    Exec(db_, "ROLLBACK");
    return false;
  }
  Log::Warning("the preference table had no unique key; kept as " + kept + " and " + std::to_string(rows.size()) +
               " values carried over");
  return true;
}

void PrefsDatabase::KeepUnreadableRows(const std::vector<long long>& rowids) {
  // A row this store cannot read would be replaced by the next save of its key: it moves,
  // as it is, to a table of its own first.
  if (!Exec(db_, "BEGIN IMMEDIATE")) return;
  bool ok = Exec(db_, "CREATE TABLE IF NOT EXISTS prefs_unreadable (key, kind, text_value, float_value, kept_at TEXT)");
  sqlite3_stmt* cp = nullptr;
  sqlite3_stmt* del = nullptr;
  ok = ok &&
       sqlite3_prepare_v2(db_,
                          "INSERT INTO prefs_unreadable SELECT key, kind, text_value, float_value, datetime('now') "
                          "FROM prefs WHERE rowid = ?1",
                          -1, &cp, nullptr) == SQLITE_OK &&
       sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE rowid = ?1", -1, &del, nullptr) == SQLITE_OK;
  for (size_t i = 0; ok && i < rowids.size(); ++i) {
    for (sqlite3_stmt* st : {cp, del}) {
      sqlite3_reset(st);
      sqlite3_bind_int64(st, 1, rowids[i]);
      ok = ok && sqlite3_step(st) == SQLITE_DONE;
    }
  }
  sqlite3_finalize(cp);
  sqlite3_finalize(del);
  if (ok && Exec(db_, "COMMIT")) {
    Log::Warning(std::to_string(rowids.size()) + " preference rows that do not read were kept in prefs_unreadable");
    return;
  }
  Exec(db_, "ROLLBACK");
}

namespace {
// What of a damaged file still reads: through SQLite from both ends of the table, then
// straight from its pages for whatever SQLite could not reach.
PrefMap SalvageFile(const fs::path& file) {
  PrefMap rows;
  sqlite3* ro = nullptr;
  if (sqlite3_open_v2(file.c_str(), &ro, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_busy_timeout(ro, 500);
    // Lets SQLite read a file shorter than its header says (cut off at the end); the
    // connection is read-only, so nothing is written with it.
    Exec(ro, "PRAGMA writable_schema=ON");
    const bool whole = ReadRows(ro, kSelectForward, rows, false).rc == SQLITE_DONE;
    if (!whole && ReadRows(ro, kSelectBackward, rows, true).rc != SQLITE_DONE) ProbeRows(ro, rows);
  }
  if (ro) sqlite3_close(ro);
  std::string bytes, why;
  if (ReadRegularFile(file, kMaxSalvageBytes, bytes, why))
    for (auto& [k, v] : SalvageRows(bytes)) rows.try_emplace(k, v);
  return rows;
}

void SyncFolder(const fs::path& dir) {
  int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}
}  // namespace

bool PrefsDatabase::WriteRebuild(const fs::path& rebuild, const PrefMap& rows) {
  for (const char* side : {"", "-journal"}) {
    fs::path p = rebuild;
    p += side;
    ::unlink(p.c_str());
  }
  db_ = nullptr;
  if (sqlite3_open_v2(rebuild.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    Fail("cannot create " + rebuild.string());
    Close();
    return false;
  }
  sqlite3_extended_result_codes(db_, 1);
  if (testRebuildMaxPages > 0) Exec(db_, ("PRAGMA max_page_count=" + std::to_string(testRebuildMaxPages)).c_str());
  PrefChanges all;
  for (auto& [k, v] : rows) all.emplace(k, v);
  bool ok = Exec(db_, "PRAGMA synchronous=FULL") && Exec(db_, "BEGIN IMMEDIATE") && Exec(db_, kCreate);
  if (!ok) Fail("cannot write " + rebuild.string());
  ok = ok && Write(all, false);
  ok = ok && (Exec(db_, "COMMIT") || (Fail("cannot write " + rebuild.string()), false));
  if (!ok) Exec(db_, "ROLLBACK");
  Close();
  if (!ok) {
    ::unlink(rebuild.c_str());
    fs::path j = rebuild;
    j += "-journal";
    ::unlink(j.c_str());
  }
  return ok;
}

bool PrefsDatabase::KeepAsideAndRebuild(const fs::path& file, PrefMap& values) {
  const std::string why = error_;
  PrefMap rows = SalvageFile(file);

  // The new store is built whole under another name; only then does it take the store's
  // name, so a crash or a full disk on the way leaves the damaged file where it was, to be
  // salvaged again at the next start.
  fs::path rebuild = file;
  rebuild += ".rebuild";
  if (!WriteRebuild(rebuild, rows)) {
    values = std::move(rows);
    salvagedOnly_ = !values.empty();
    error_ = why + "; the " + std::to_string(values.size()) +
             " values that still read could not be written to a new store (" + error_ + ")";
    return false;
  }
  fs::path kept = file;
  kept += ".corrupt-" + Stamp();
  std::error_code ec;
  // A journal left beside it belongs to the damaged file, never to the new one.
  for (const char* side : {"-journal", "-wal", "-shm"}) {
    fs::path from = file;
    from += side;
    fs::path to = kept;
    to += side;
    if (fs::exists(from, ec)) fs::rename(from, to, ec);
  }
  // The damaged file keeps a second name, then the new store replaces the first at once:
  // there is never a moment without a store holding the values.
  DieAtChosenWrite();
  if (::link(file.c_str(), kept.c_str()) != 0) {
    fs::rename(file, kept, ec);
    if (ec) {
      ::unlink(rebuild.c_str());
      values = std::move(rows);
      salvagedOnly_ = !values.empty();
      error_ = why + "; it could not be moved aside: " + ec.message();
      return false;
    }
  }
  DieAtChosenWrite();
  if (::rename(rebuild.c_str(), file.c_str()) != 0) {
    error_ = why + "; the rebuilt store could not take its place: " + std::strerror(errno);
    values = std::move(rows);
    salvagedOnly_ = !values.empty();
    return false;
  }
  SyncFolder(file.parent_path());
  keptAs_ = kept;
  PrefMap fresh;
  if (OpenAndCheck(file, fresh) != Check::Ok) return false;
  rowsCarried_ = static_cast<int>(fresh.size());
  values = std::move(fresh);
  Log::Error("preference file " + file.string() + " is unreadable (" + why + "); kept as " + kept.string() + ", " +
             std::to_string(rowsCarried_) + " values that still read carried into a new store");
  return true;
}

bool PrefsDatabase::OpenReadOnly(const fs::path& file, PrefMap& values) {
  Close();
  values.clear();
  error_.clear();
  std::error_code ec;
  if (!fs::exists(file, ec)) return true;  // nothing stored yet: a fresh profile
  sqlite3* ro = nullptr;
  bool whole = false;
  if (sqlite3_open_v2(file.c_str(), &ro, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_busy_timeout(ro, 2000);
    sqlite3_stmt* st = nullptr;
    bool ok = false;
    if (sqlite3_prepare_v2(ro, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK) {
      ok = sqlite3_step(st) == SQLITE_ROW && sqlite3_column_text(st, 0) &&
           std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) == "ok";
      sqlite3_finalize(st);
    }
    ReadResult r = ok ? ReadRows(ro, kSelectForward, values, false) : ReadResult{};
    whole = ok && r.rc == SQLITE_DONE && r.duplicates == 0;
  }
  if (ro) sqlite3_close(ro);
  if (!whole) {
    values = SalvageFile(file);
    salvagedOnly_ = true;
  }
  return true;
}

bool PrefsDatabase::Open(const fs::path& file, PrefMap& values) {
  error_.clear();
  keptAs_.clear();
  salvagedOnly_ = false;
  rowsCarried_ = rowsSkipped_ = 0;
  switch (OpenAndCheck(file, values)) {
    case Check::Ok:
      return true;
    case Check::Failed:
      return false;
    case Check::Damaged:
      break;
  }
  if (KeepAsideAndRebuild(file, values)) return true;
  Close();
  if (!salvagedOnly_) values.clear();
  return false;
}

bool PrefsDatabase::Write(const PrefChanges& changes, bool wipeAll) {
  if (!db_) {
    error_ = "the store is not open";
    return false;
  }
  // Inside an open transaction (EnsureSchema) the caller commits; otherwise this does.
  const bool own = sqlite3_get_autocommit(db_) != 0;
  std::string failed;
  auto step = [&](bool ok, const char* what) {
    if (!ok && failed.empty()) {
      failed = what;
      Fail(std::string("saving preferences failed while ") + what);
    }
    return ok;
  };
  if (own) DieAtChosenWrite();
  bool ok = !own || step(Exec(db_, "BEGIN IMMEDIATE"), "starting the transaction");
  if (ok && wipeAll) DieAtChosenWrite();
  if (ok && wipeAll) ok = step(Exec(db_, "DELETE FROM prefs"), "clearing the store");
  sqlite3_stmt* up = nullptr;
  sqlite3_stmt* del = nullptr;
  if (ok)
    ok = step(sqlite3_prepare_v2(db_,
                                 "INSERT INTO prefs (key, kind, text_value, float_value) VALUES (?1, ?2, ?3, ?4) "
                                 "ON CONFLICT(key) DO UPDATE SET kind=excluded.kind, text_value=excluded.text_value, "
                                 "float_value=excluded.float_value",
                                 -1, &up, nullptr) == SQLITE_OK &&
                  sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1", -1, &del, nullptr) == SQLITE_OK,
              "preparing the statements");
  for (auto it = changes.begin(); ok && it != changes.end(); ++it) {
    const std::string& key = it->first;
    DieAtChosenWrite();
    if (it->second) {
      const PrefValue& v = *it->second;
      sqlite3_reset(up);
      sqlite3_bind_text(up, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
      sqlite3_bind_int(up, 2, v.isFloat ? 1 : 0);
      if (v.isFloat)
        sqlite3_bind_null(up, 3);
      else
        sqlite3_bind_text(up, 3, v.s.data(), static_cast<int>(v.s.size()), SQLITE_TRANSIENT);
      sqlite3_bind_double(up, 4, v.f);
      ok = step(sqlite3_step(up) == SQLITE_DONE, "writing a value");
    } else {
      sqlite3_reset(del);
      sqlite3_bind_text(del, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
      ok = step(sqlite3_step(del) == SQLITE_DONE, "deleting a value");
    }
  }
  if (up) sqlite3_finalize(up);
  if (del) sqlite3_finalize(del);
  if (ok && own) DieAtChosenWrite();
  if (ok && own) ok = step(Exec(db_, "COMMIT"), "committing");
  if (!ok) {
    // The error above is the cause; the rollback only puts the file back as it was.
    Exec(db_, "ROLLBACK");
    return false;
  }
  return true;
}

}  // namespace eng
