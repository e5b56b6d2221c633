/*
 * Opens a SQLite database behind the Database interface, with pooled connections.
 */
#pragma once
#include "server/Database.h"

namespace zan::server {
std::unique_ptr<Database> OpenSqlite(const std::string& path, int connections);
}
