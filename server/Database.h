#pragma once
// The storage interface the service talks to: a pool of connections, transactions, and
// parameterised statements. SQL is written once (Store.cpp) in the dialect both engines share;
// the few words that differ are asked of the implementation.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace zan::server {

using Value = std::variant<std::nullptr_t, int64_t, std::string>;

struct Row {
  std::vector<std::optional<std::string>> cols;
  bool IsNull(size_t i) const { return !cols.at(i).has_value(); }
  int64_t Int(size_t i) const { return cols.at(i) ? std::stoll(*cols[i]) : 0; }
  const std::string& Str(size_t i) const {
    static const std::string empty;
    return cols.at(i) ? *cols[i] : empty;
  }
};
using Rows = std::vector<Row>;

// A unique-key violation: the caller turns it into "already exists".
struct UniqueViolation : std::runtime_error {
  using std::runtime_error::runtime_error;
};
// A temporary failure (lock timeout, serialization conflict): the transaction is retried.
struct RetryableError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class Transaction {
 public:
  virtual ~Transaction() = default;
  // Runs `sql` as a prepared statement (prepared once per connection, then reused) with
  // positional parameters written $1, $2, ...; never builds SQL from values.
  virtual Rows Query(const std::string& sql, const std::vector<Value>& params = {}) = 0;
  // Rows changed by the last statement.
  virtual int64_t Changes() = 0;
};

enum class Dialect { SQLITE, POSTGRES };

class Database {
 public:
  virtual ~Database() = default;
  virtual Dialect Kind() const = 0;
  // Runs `body` in one transaction on a pooled connection and commits; on an exception the
  // transaction is rolled back. RetryableError is retried a few times before it escapes.
  virtual void Run(const std::function<void(Transaction&)>& body, bool write) = 0;
  // Executes schema statements (no parameters) in one transaction.
  virtual void Migrate(const std::vector<std::string>& statements) = 0;
};

// "sqlite:PATH" or "postgresql://..." / "postgres://..." / "host=... dbname=..." (libpq keywords).
std::unique_ptr<Database> OpenDatabase(const std::string& url, int connections);

}  // namespace zan::server
