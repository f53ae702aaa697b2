/*
 * Makes sure ROBNO_PG_INFO names a PostgreSQL server: a value already set is kept, otherwise the
 * script starts one and the variable is set for code that connects later.
 */
#include "postgresserver.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>

namespace bench {
namespace {

QString script()
{
    return QStringLiteral(ROBNO_SOURCE_DIR "/scripts/pg-test-server");
}

}  // namespace

PostgresServer::PostgresServer()
{
    if (!qEnvironmentVariableIsEmpty("ROBNO_PG_INFO")) {
        ready_ = true;
        return;
    }
    info_ = dir_.filePath(QStringLiteral("pg.info"));
    const QString cluster = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("bench-data/pg"));
    // Only exit code 0 sets both flags; own_ stays false for a server already named, which the
    // destructor leaves running.
    own_ = ready_ = QProcess::execute(script(), {QStringLiteral("start"), info_, QStringLiteral("--durable"),
                                                 QStringLiteral("--keep"), cluster}) == 0;
    if (ready_)
        qputenv("ROBNO_PG_INFO", info_.toLocal8Bit());
}

PostgresServer::~PostgresServer()
{
    if (own_)
        QProcess::execute(script(), {QStringLiteral("stop"), info_});
}

}  // namespace bench
