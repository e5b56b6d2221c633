/*
 * Implements Database on SQLite with a pool of connections, each keeping its own cache of prepared
 * statements. Run leases a connection, opens a transaction on it and hands the body a SqliteTx; it
 * commits when the body returns and rolls back when something throws. Fail turns SQLite error
 * codes into exception types, and Run starts the whole body again on RetryableError, so a body can
 * run more than once. Migrate works in one transaction too, but makes a single attempt.
 */
#include "server/SqliteDatabase.h"

#include <sqlite3.h>

#include <map>
#include <thread>

#include "server/ConnectionPool.h"

namespace zan::server {
namespace {

struct SqliteConn {
  sqlite3* db = nullptr;
  std::map<std::string, sqlite3_stmt*> statements;  // prepared once, reused per connection
  ~SqliteConn() {
    // Statements go first: sqlite3_close refuses a connection that still has unfinalized ones.
    for (auto& [_, s] : statements) sqlite3_finalize(s);
    if (db) sqlite3_close(db);
  }
};

[[noreturn]] void Fail(sqlite3* db, int rc, const std::string& what) {
  std::string msg = what + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
  // Extended codes keep the primary code in the low byte: SQLITE_BUSY_SNAPSHOT is 517, and 517 &
  // 0xff gives 5, SQLITE_BUSY.
  int primary = rc & 0xff;
  if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) throw RetryableError(msg);
  if (rc == SQLITE_CONSTRAINT_UNIQUE || rc == SQLITE_CONSTRAINT_PRIMARYKEY) throw UniqueViolation(msg);
  throw std::runtime_error(msg);
}

void Exec(sqlite3* db, const char* sql) {
  int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) Fail(db, sqlite3_extended_errcode(db), sql);
}

// BEGIN and COMMIT run on every request: prepared once per connection instead of parsed each time.
void ExecCached(SqliteConn& c, const char* sql) {
  sqlite3_stmt*& st = c.statements[sql];
  if (!st && sqlite3_prepare_v3(c.db, sql, -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr) != SQLITE_OK) {
    c.statements.erase(sql);
    Fail(c.db, sqlite3_extended_errcode(c.db), sql);
  }
  const int rc = sqlite3_step(st);
  // Reset before a possible throw, so the cached statement is ready for its next use.
  sqlite3_reset(st);
  if (rc != SQLITE_DONE) Fail(c.db, sqlite3_extended_errcode(c.db), sql);
}

class SqliteTx : public Transaction {
 public:
  explicit SqliteTx(SqliteConn& c) : c_(c) {}
  Rows Query(const std::string& sql, const std::vector<Value>& params) override {
    sqlite3_stmt*& st = c_.statements[sql];
    if (!st) {
      int rc = sqlite3_prepare_v3(c_.db, sql.c_str(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &st, nullptr);
      if (rc != SQLITE_OK) {
        c_.statements.erase(sql);
        Fail(c_.db, rc, "prepare");
      }
    }
    sqlite3_reset(st);
    // Bindings outlive a reset, so a parameter not bound below would keep the value of the last
    // call.
    sqlite3_clear_bindings(st);
    for (size_t i = 0; i < params.size(); ++i) {
      // SQLite numbers named parameters by first appearance, not by their digits: in Store's rank
      // query $7 comes fourth and gets index 4. Hence the lookup by name; 0 means the statement
      // doesn't use that parameter.
      std::string name = "$" + std::to_string(i + 1);
      int idx = sqlite3_bind_parameter_index(st, name.c_str());
      if (idx == 0) continue;
      const Value& v = params[i];
      if (std::holds_alternative<int64_t>(v))
        sqlite3_bind_int64(st, idx, std::get<int64_t>(v));
      else if (std::holds_alternative<std::string>(v)) {
        const auto& s = std::get<std::string>(v);
        // SQLITE_TRANSIENT makes SQLite copy the text, as the binding stays in the cached
        // statement after params is gone.
        sqlite3_bind_text(st, idx, s.data(), int(s.size()), SQLITE_TRANSIENT);
      } else
        sqlite3_bind_null(st, idx);
    }
    Rows rows;
    for (;;) {
      int rc = sqlite3_step(st);
      if (rc == SQLITE_DONE) break;
      if (rc != SQLITE_ROW) {
        int ext = sqlite3_extended_errcode(c_.db);
        sqlite3_reset(st);
        Fail(c_.db, ext, "step");
      }
      Row r;
      int n = sqlite3_column_count(st);
      r.cols.reserve(n);
      for (int i = 0; i < n; ++i) {
        // NULL stays apart from empty text; other values, numbers too, are fetched as text.
        if (sqlite3_column_type(st, i) == SQLITE_NULL)
          r.cols.emplace_back(std::nullopt);
        else
          r.cols.emplace_back(std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, i)),
                                          size_t(sqlite3_column_bytes(st, i))));
      }
      rows.push_back(std::move(r));
    }
    sqlite3_reset(st);
    return rows;
  }
  int64_t Changes() override { return sqlite3_changes64(c_.db); }

 private:
  SqliteConn& c_;
};

class SqliteDatabase : public Database {
 public:
  SqliteDatabase(const std::string& path, int connections) {
    for (int i = 0; i < std::max(1, connections); ++i) {
      auto c = std::make_unique<SqliteConn>();
      // NOMUTEX drops SQLite's own lock on the connection, so only one thread at a time may use
      // it: the one holding the lease.
      int rc = sqlite3_open_v2(path.c_str(), &c->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                               nullptr);
      if (rc != SQLITE_OK) Fail(c->db, rc, "open " + path);
      sqlite3_busy_timeout(c->db, 5000);
      // WAL lets readers run beside the one writer, also across processes on this machine.
      Exec(c->db, "PRAGMA journal_mode=WAL");
      Exec(c->db, "PRAGMA synchronous=NORMAL");
      // Off by default and set per connection; the ON DELETE CASCADE clauses of the schema need
      // it.
      Exec(c->db, "PRAGMA foreign_keys=ON");
      // Board reads walk the rank index: mapped pages are read in place instead of copied into
      // each connection's cache.
      Exec(c->db, "PRAGMA mmap_size=1073741824");
      pool_.Add(std::move(c));
    }
  }
  Dialect Kind() const override { return Dialect::SQLITE; }

  void Run(const std::function<void(Transaction&)>& body, bool write) override {
    for (int attempt = 0;; ++attempt) {
      auto lease = pool_.Acquire();
      sqlite3* db = lease->db;
      try {
        // A writer takes the lock up front, so two writers never deadlock on an upgrade.
        ExecCached(*lease, write ? "BEGIN IMMEDIATE" : "BEGIN");
        SqliteTx tx(*lease);
        body(tx);
        ExecCached(*lease, "COMMIT");
        return;
      } catch (const RetryableError&) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        // Attempts 0 to 5 make six tries; the pauses between them are 5, 10, 20, 40 and 80 ms.
        if (attempt >= 5) throw;
      } catch (...) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5 << attempt));
    }
  }

  void Migrate(const std::vector<std::string>& statements) override {
    auto lease = pool_.Acquire();
    Exec(lease->db, "BEGIN IMMEDIATE");
    try {
      for (const auto& s : statements) Exec(lease->db, s.c_str());
      Exec(lease->db, "COMMIT");
    } catch (...) {
      sqlite3_exec(lease->db, "ROLLBACK", nullptr, nullptr, nullptr);
      throw;
    }
  }

 private:
  ConnectionPool<SqliteConn> pool_;
};

}  // namespace

std::unique_ptr<Database> OpenSqlite(const std::string& path, int connections) {
  return std::make_unique<SqliteDatabase>(path, connections);
}

}  // namespace zan::server
