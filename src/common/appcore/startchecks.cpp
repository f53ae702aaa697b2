#include "common/appcore/startchecks.h"

#include "common/appcore/starterror.h"
#include "common/data/dialect.h"

#include <QAtomicInt>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace app {
namespace {

// Whether another connection holds the SQLite database `file` locked, as a
// running copy holds its scratch tables. Asked without waiting.
bool databaseHeld(const QString &file)
{
    if (!QFileInfo::exists(file))
        return false;
    static QAtomicInt counter;
    const QString name = QStringLiteral("heldprobe%1").arg(counter.fetchAndAddRelaxed(1));
    bool held = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(file);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(QStringLiteral("BEGIN IMMEDIATE")))
                q.exec(QStringLiteral("ROLLBACK"));
            else
                held = data::Dialect(data::Driver::Sqlite).isLockRefusal(q.lastError());
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return held;
}

// A lock file that the lock could not take and whose owner is not known to
// run here. It goes when its scratch database is free and nothing holds the
// file itself (the platform's file lock of a running copy, on this machine
// or over the network, keeps it).
bool takeOver(QLockFile &lock, const QString &scratchFile)
{
    if (databaseHeld(scratchFile))
        return false;
    if (lock.removeStaleLockFile())
        return true;
    // A file that cannot be opened for writing cannot show a running owner's
    // lock either: the free scratch database decides.
    QFile file(lock.fileName());
    if (!file.exists())
        return true;  // gone meanwhile
    if (file.open(QIODevice::ReadWrite))
        return false;  // its owner's file lock kept it
    file.setPermissions(file.permissions() | QFileDevice::WriteOwner | QFileDevice::WriteUser);
    return lock.removeStaleLockFile() || QFile::remove(lock.fileName());
}

QString displayName(const data::ConnectionParams &p)
{
    return p.driver == data::Driver::Sqlite ? QDir::toNativeSeparators(p.file) : p.name;
}

// Not writable for this user, or its mode lets nobody write it (on Windows:
// the read-only attribute), which even an administrator takes as read-only.
bool markedReadOnly(const QFileInfo &file)
{
    constexpr QFileDevice::Permissions anyWrite = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    return file.exists() && (!file.isWritable() || !(file.permissions() & anyWrite));
}

}  // namespace

std::unique_ptr<QLockFile> lockWorkFolder(const QString &folder, const QString &lockName, const QString &scratchFile)
{
    auto lock = std::make_unique<QLockFile>(QDir(folder).filePath(lockName));
    lock->setStaleLockTime(0);  // a lock of a copy that died here is recognised by its process id
    if (lock->tryLock(0))
        return lock;
    if (lock->error() == QLockFile::LockFailedError && takeOver(*lock, scratchFile) && lock->tryLock(0))
        return lock;
    if (lock->error() == QLockFile::LockFailedError)
        throw StartError(QStringLiteral("Program je vec pokrenut u radnom folderu %1").arg(QDir::toNativeSeparators(folder)));
    throw StartError(QStringLiteral("Radni folder %1 nije dostupan za upis").arg(QDir::toNativeSeparators(folder)));
}

std::unique_ptr<data::Database> openShared(const data::ConnectionParams &params, const data::Schema &schema)
{
    const QString refused = QStringLiteral("Baza %1 nije dostupna za upis");
    if (params.driver == data::Driver::Sqlite && markedReadOnly(QFileInfo(params.file)))
        throw StartError(refused.arg(displayName(params)));
    auto db = std::make_unique<data::Database>(params);
    // Before the schema is checked, which writes on a database that is new
    // or older than the program.
    if (db->hasTable(QStringLiteral("schema_info"))) {
        try {
            // writes nothing, but the engine must allow the write
            db->exec(QStringLiteral("UPDATE schema_info SET fingerprint = fingerprint WHERE 1 = 0"));
        } catch (const data::DbError &e) {
            if (!e.lockRefused())  // another workstation writing: it can be written
                throw StartError(refused.arg(displayName(params)) + QStringLiteral(" (%1)").arg(e.message()));
        }
    }
    db->install(schema);
    return db;
}

std::unique_ptr<data::Database> openScratch(const QString &file, const QString &schema)
{
    data::ConnectionParams p;
    p.file = file;
    auto db = std::make_unique<data::Database>(p, data::Database::Mode::Private);
    db->install(data::Schema::load(schema));
    return db;
}

std::unique_ptr<data::Database> recreateScratch(const QString &file, const QString &schema)
{
    for (const QString &suffix : {QString(), QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
        QFile f(file + suffix);
        if (f.exists() && !f.remove())
            throw StartError(QStringLiteral("Pomocna tabela %1 ne moze da se obrise").arg(QDir::toNativeSeparators(f.fileName())));
    }
    return openScratch(file, schema);
}

}  // namespace app
