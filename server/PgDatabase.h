/*
 * Gives access to the PostgreSQL engine without exposing libpqxx to callers.
 */
#pragma once
#include "server/Database.h"

namespace zan::server {
std::unique_ptr<Database> OpenPostgres(const std::string& conninfo, int connections);
}
