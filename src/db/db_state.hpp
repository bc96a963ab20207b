// The one SQLite connection of the process, behind a poisonable lock.
// Every database access of every command goes through it.
#pragma once

#include <memory>

#include "common/poisonable.hpp"

struct sqlite3;

namespace pelmora {

struct ConnectionCloser {
    void operator()(sqlite3* connection) const;
};
using Connection = std::unique_ptr<sqlite3, ConnectionCloser>;

struct DbState {
    Poisonable<Connection> connection;  // never used without holding its lock
};

}  // namespace pelmora
