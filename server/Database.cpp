/*
 * Chooses the storage engine from the URL's prefix and opens it, or throws when no form matches.
 */
#include "server/Database.h"

#include "server/PgDatabase.h"
#include "server/SqliteDatabase.h"

namespace zan::server {

std::unique_ptr<Database> OpenDatabase(const std::string& url, int connections) {
  if (url.rfind("sqlite:", 0) == 0) {
    std::string path = url.substr(7);
    if (path.empty()) throw std::runtime_error("--db sqlite: needs a file path (sqlite:PATH)");
    return OpenSqlite(path, connections);
  }
  // Any = marks libpq keywords, as in "host=db dbname=x"; SQLite is tested first because its path
  // may hold one too.
  if (url.rfind("postgresql://", 0) == 0 || url.rfind("postgres://", 0) == 0 || url.find('=') != std::string::npos)
    return OpenPostgres(url, connections);
  throw std::runtime_error("--db must be sqlite:PATH or postgresql://...");
}

}  // namespace zan::server
