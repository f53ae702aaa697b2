#pragma once

#include "common/data/database.h"

#include <QTemporaryDir>

#include <memory>
#include <ostream>

namespace testsupport {

// The engines every data-layer test runs against.
inline const data::Driver kDrivers[] = {data::Driver::Sqlite, data::Driver::Postgres};
const char *driverName(data::Driver d);

// A fresh empty database for one test: a SQLite file in a temporary folder,
// or a new database on the PostgreSQL server that the test run started.
// Dropped again when the object goes.
class TestDatabase {
public:
    explicit TestDatabase(data::Driver driver);
    ~TestDatabase();

    data::Driver driver() const { return params_.driver; }
    const data::ConnectionParams &params() const { return params_; }
    // The waits of the connections made after it (PostgreSQL).
    void setLockWait(int ms) { params_.lockWaitMs = ms; }
    // A new connection to the database (each call one more connection).
    std::unique_ptr<data::Database> connect() const;
    // A new connection with the named compiled-in schema installed.
    std::unique_ptr<data::Database> connect(const QString &schema) const;

private:
    QTemporaryDir dir_;
    data::ConnectionParams params_;
};

// The server's connection without a database name (the maintenance database).
data::ConnectionParams postgresServer();

// Writes `text` (UTF-8) into the file `path`, over what it held.
void writeFile(const QString &path, const QString &text);

}  // namespace testsupport

namespace data {
// Test names and failure messages name the engine.
inline std::ostream &operator<<(std::ostream &os, Driver d)
{
    return os << testsupport::driverName(d);
}
}  // namespace data
