/*
 * Gives each test a database of its own and removes it afterwards. For SQLite the constructor only
 * chooses a file path in the temporary folder. For PostgreSQL it reads the server from the file
 * named by ROBNO_PG_INFO, creates a database through the maintenance connection and then points
 * params_ at it, so that every later connect reaches the new one.
 */
#include "testdb.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QFile>
#include <QProcessEnvironment>
#include <QStringList>
#include <QUuid>

namespace testsupport {

void writeFile(const QString &path, const QString &text)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw core::AppError(QStringLiteral("cannot write %1").arg(path));
    f.write(text.toUtf8());
}

const char *driverName(data::Driver d)
{
    return d == data::Driver::Sqlite ? "Sqlite" : "Postgres";
}

data::ConnectionParams postgresServer()
{
    const QString infoPath = qEnvironmentVariable("ROBNO_PG_INFO");
    QFile f(infoPath);
    if (infoPath.isEmpty() || !f.open(QIODevice::ReadOnly))
        throw core::AppError(QStringLiteral("No PostgreSQL test server: ROBNO_PG_INFO=%1 (run through ctest)").arg(infoPath));
    // The file holds host, port and user in that order, separated by blanks. A missing word gives
    // an empty text, or port 0.
    const QStringList w = QString::fromUtf8(f.readAll()).split(u' ', Qt::SkipEmptyParts);
    data::ConnectionParams p;
    p.driver = data::Driver::Postgres;
    p.host = w.value(0);
    p.port = w.value(1).toInt();
    p.user = w.value(2);
    p.name = QStringLiteral("postgres");
    return p;
}

TestDatabase::TestDatabase(data::Driver driver)
{
    if (driver == data::Driver::Sqlite) {
        params_.driver = driver;
        params_.file = dir_.filePath(QStringLiteral("test.sqlite"));
        return;
    }
    params_ = postgresServer();
    // Id128 writes 32 hex digits without braces or hyphens, and the prefix makes the name start
    // with a letter, so it needs no quoting in the SQL below.
    const QString name = QStringLiteral("t_") + QUuid::createUuid().toString(QUuid::Id128);
    data::Database admin(params_);
    admin.exec(QStringLiteral("CREATE DATABASE %1").arg(name));
    params_.name = name;
    // A lock held by the test's other connection in the same thread is not
    // waited for long; the server finds deadlocks sooner still (pg-test-server).
    params_.lockWaitMs = 300;
    params_.tableLockWaitMs = 1500;
}

TestDatabase::~TestDatabase()
{
    if (params_.driver != data::Driver::Postgres)
        return;
    // An exception must not leave a destructor, so a failed drop is ignored and the database stays
    // on the server.
    try {
        data::ConnectionParams admin = params_;
        admin.name = QStringLiteral("postgres");
        data::Database db(admin);
        // PostgreSQL cannot drop the database a session is connected to, hence the maintenance
        // connection. FORCE ends other sessions still open on it, which would otherwise block the
        // drop.
        db.exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(params_.name));
    } catch (...) {
    }
}

std::unique_ptr<data::Database> TestDatabase::connect() const
{
    return std::make_unique<data::Database>(params_);
}

std::unique_ptr<data::Database> TestDatabase::connect(const QString &schema) const
{
    auto db = connect();
    db->install(data::Schema::load(schema));
    return db;
}

}  // namespace testsupport
