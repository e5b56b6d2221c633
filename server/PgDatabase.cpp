/*
 * Implements the storage interface on libpqxx. Run leases a pooled connection, opens a transaction
 * on it and hands the body a PgTx, which prepares, binds and executes statements and copies the
 * results out. PgTx turns PostgreSQL errors into the interface's own exception types, and Run's
 * retry loop acts on those. The map of prepared statements lives beside its connection, so
 * replacing a connection also drops its map.
 */
#include "server/PgDatabase.h"

#include <map>
#include <pqxx/pqxx>
#include <thread>

#include "server/ConnectionPool.h"

namespace zan::server {
namespace {

struct PgConn {
  explicit PgConn(const std::string& conninfo) : conn(conninfo) {}
  pqxx::connection conn;
  std::map<std::string, std::string> prepared;  // sql -> statement name on this connection
};

// SQLSTATEs worth one more try: serialization failure, deadlock.
bool Retryable(const std::string& state) { return state == "40001" || state == "40P01"; }

class PgTx : public Transaction {
 public:
  PgTx(PgConn& c, pqxx::transaction_base& w) : c_(c), w_(w) {}
  Rows Query(const std::string& sql, const std::vector<Value>& params) override {
    auto it = c_.prepared.find(sql);
    if (it == c_.prepared.end()) {
      // Names count up from the map's size (s0, s1, ...). Nothing is erased from the map, so a
      // name is not given twice on one connection.
      std::string name = "s" + std::to_string(c_.prepared.size());
      c_.conn.prepare(name, sql);
      it = c_.prepared.emplace(sql, name).first;
    }
    auto inv = w_.prepared(it->second);
    // Values are bound in order, the first to $1; the nullptr alternative becomes SQL NULL.
    for (const Value& v : params) {
      if (std::holds_alternative<int64_t>(v))
        inv(std::get<int64_t>(v));
      else if (std::holds_alternative<std::string>(v))
        inv(std::get<std::string>(v));
      else
        inv();
    }
    pqxx::result res;
    try {
      res = inv.exec();
    } catch (const pqxx::unique_violation& e) {
      // A unique violation must be caught before its base class sql_error, or callers would not
      // see "already exists".
      throw UniqueViolation(e.what());
    } catch (const pqxx::sql_error& e) {
      if (Retryable(e.sqlstate())) throw RetryableError(e.what());
      throw;
    }
    changes_ = int64_t(res.affected_rows());
    Rows rows;
    rows.reserve(res.size());
    for (const auto& r : res) {
      Row row;
      row.cols.reserve(r.size());
      for (const auto& f : r) {
        if (f.is_null())
          row.cols.emplace_back(std::nullopt);
        else
          row.cols.emplace_back(std::string(f.c_str(), f.size()));
      }
      rows.push_back(std::move(row));
    }
    return rows;
  }
  int64_t Changes() override { return changes_; }

 private:
  PgConn& c_;
  pqxx::transaction_base& w_;
  int64_t changes_ = 0;
};

class PgDatabase : public Database {
 public:
  PgDatabase(const std::string& conninfo, int connections) : conninfo_(conninfo) {
    // At least one connection is opened, even when the setting is zero or negative.
    for (int i = 0; i < std::max(1, connections); ++i) pool_.Add(std::make_unique<PgConn>(conninfo));
  }
  Dialect Kind() const override { return Dialect::POSTGRES; }

  // The body can run more than once, so it must reset whatever it writes outside the transaction.
  // With write false there is nothing to roll back, so such a body must only read.
  void Run(const std::function<void(Transaction&)>& body, bool write) override {
    for (int attempt = 0;; ++attempt) {
      auto lease = pool_.Acquire();
      try {
        if (!lease->conn.is_open()) lease.Discard(std::make_unique<PgConn>(conninfo_));
        if (!write) {
          // Under READ COMMITTED every statement takes its own snapshot anyway: a read skips
          // BEGIN and COMMIT, two of its round trips.
          pqxx::nontransaction n(lease->conn);
          PgTx tx(*lease, n);
          body(tx);
          return;
        }
        pqxx::work w(lease->conn);
        PgTx tx(*lease, w);
        body(tx);
        // An exception before this point destroys the work object uncommitted, which rolls the
        // transaction back.
        w.commit();
        return;
      } catch (const RetryableError&) {
        // Attempts 0 to 5 make six tries in all; the last failure goes to the caller.
        if (attempt >= 5) throw;
      } catch (const pqxx::broken_connection&) {
        // The server restarted or dropped us: a fresh connection, then one more try.
        lease.Discard(std::make_unique<PgConn>(conninfo_));
        if (attempt >= 1) throw;
      }
      // The pause doubles with each attempt: 5, 10, 20, 40, then 80 ms.
      std::this_thread::sleep_for(std::chrono::milliseconds(5 << attempt));
    }
  }

  void Migrate(const std::vector<std::string>& statements) override {
    auto lease = pool_.Acquire();
    pqxx::work w(lease->conn);
    // Several processes may start at once on one database: one migrates, the others wait.
    w.exec("SELECT pg_advisory_xact_lock(7291)");
    // The lock belongs to the transaction, so commit or rollback releases it, and a failing
    // statement leaves no half-made schema.
    for (const auto& s : statements) w.exec(s);
    w.commit();
  }

 private:
  std::string conninfo_;
  ConnectionPool<PgConn> pool_;
};

}  // namespace

std::unique_ptr<Database> OpenPostgres(const std::string& conninfo, int connections) {
  return std::make_unique<PgDatabase>(conninfo, connections);
}

}  // namespace zan::server
