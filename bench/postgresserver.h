#pragma once

#include <QString>
#include <QTemporaryDir>

namespace bench {

// The PostgreSQL server a benchmark runs against: the one ROBNO_PG_INFO names,
// or one started here (scripts/pg-test-server) with the engine's normal
// durability, its cluster kept under bench-data/ beside the program so that
// generated containers survive the run; stopped again when the object goes.
// testsupport::TestDatabase and bench::cachedContainer then use it.
class PostgresServer {
public:
    PostgresServer();
    ~PostgresServer();
    PostgresServer(const PostgresServer &) = delete;
    PostgresServer &operator=(const PostgresServer &) = delete;

    bool ready() const { return ready_; }

private:
    QTemporaryDir dir_;
    QString info_;
    bool own_ = false;
    bool ready_ = false;
};

}  // namespace bench
