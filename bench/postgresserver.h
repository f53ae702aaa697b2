#pragma once

#include <QString>
#include <QTemporaryDir>

namespace bench {

// The PostgreSQL server a benchmark runs against: the one ROBNO_PG_INFO names,
// or a private one started here (scripts/pg-test-server) and stopped again
// when the object goes. testsupport::TestDatabase then creates databases on it.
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
