/*
 * Tests what is checked at start-up: that one copy at a time holds a work folder, and that a
 * shared database which cannot be written is refused by name. WorkFolder tries the lock from this
 * process, while RunningCopy starts a helper program that holds the same folder from another one.
 * Refusals arrive as StartError, and the tests compare the beginning of its message.
 */
#include "common/appcore/startchecks.h"
#include "common/appcore/starterror.h"
#include "testdb.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString kLock = QStringLiteral("program.lock");

// A temporary folder to be locked, deleted together with the object. A lock taken by lock() lives
// as long as the pointer the caller keeps.
struct WorkFolder {
    QTemporaryDir dir;
    QString lockFile() const { return dir.filePath(kLock); }
    QString scratchFile() const { return dir.filePath(QStringLiteral("scratch.sqlite")); }
    std::unique_ptr<QLockFile> lock() const { return app::lockWorkFolder(dir.path(), kLock, scratchFile()); }
    // Puts raw bytes in the lock file, as if another owner had left them. ASSERT_TRUE leaves only
    // this method, so after a failed open the calling test still runs on.
    void writeLock(const QByteArray &text) const
    {
        QFile f(lockFile());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    }
    // Tries to take the lock and gives the message of the refusal, or an empty text if it was
    // granted. A granted lock is dropped at once, so asking does not keep the folder held.
    QString refusal() const
    {
        try {
            lock();
        } catch (const app::StartError &e) {
            return e.message();
        }
        return {};
    }
};

// The process id of a copy that ran and is gone (without a folder it stops at once).
qint64 deadProcessId()
{
    QProcess p;
    p.start(QStringLiteral(HOLD_WORK_FOLDER), {});
    // Read before the wait, because QProcess gives 0 as the id once the process has ended.
    const qint64 pid = p.processId();
    p.waitForFinished();
    return pid;
}

// A copy of the program holding the folder in another process.
struct RunningCopy {
    QProcess process;
    explicit RunningCopy(const QString &folder)
    {
        process.start(QStringLiteral(HOLD_WORK_FOLDER), {folder});
        // The helper prints only after it has both the lock and its scratch database, so output
        // means the folder is held.
        process.waitForReadyRead();
    }
    // Takes the output away as it reads, so it can answer true only once.
    bool ready() { return process.readAllStandardOutput().startsWith("ready"); }
    void kill()
    {
        process.kill();
        process.waitForFinished();
    }
    ~RunningCopy() { kill(); }
};

}  // namespace

TEST(WorkFolderLock, ALockFileWithoutALiveOwnerIsTakenOver)
{
    // With this machine's name in the lock file, the owner's process id can be looked up here and
    // found to be gone.
    const QByteArray host = QSysInfo::machineHostName().toUtf8();
    const struct {
        const char *what;
        QByteArray text;
    } cases[] = {
        {"empty", {}},
        {"unreadable", QByteArray("\x01\xff garbage", 10)},
        {"killed copy here", QByteArray::number(deadProcessId()) + "\nlagerko\n" + host + "\n"},
        {"copy on another machine", "4242\nlagerko\nkasa1-pc\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        WorkFolder w;
        w.writeLock(c.text);
        const auto lock = w.lock();
        EXPECT_TRUE(lock->isLocked());
        // The lock taken over counts in full: while it is held, a second attempt is refused even
        // from the same process.
        EXPECT_TRUE(w.refusal().startsWith(QStringLiteral("Program je vec pokrenut"))) << qPrintable(w.refusal());
    }
}

TEST(WorkFolderLock, ARunningCopyRefusesEveryOther)
{
    WorkFolder w;
    RunningCopy copy(w.dir.path());
    ASSERT_TRUE(copy.ready()) << copy.process.readAllStandardError().constData();
    EXPECT_TRUE(w.refusal().startsWith(QStringLiteral("Program je vec pokrenut"))) << qPrintable(w.refusal());

    // Its lock file replaced by one from another machine: its scratch database still tells it runs.
    ASSERT_TRUE(QFile::remove(w.lockFile()));
    w.writeLock("4242\nlagerko\nkasa1-pc\n");
    EXPECT_TRUE(w.refusal().startsWith(QStringLiteral("Program je vec pokrenut"))) << qPrintable(w.refusal());

    copy.kill();
    // The lock file naming the other machine is still there, but nobody holds the scratch database
    // any more, so the folder can be taken.
    const auto lock = w.lock();
    EXPECT_TRUE(lock->isLocked());
}

class OpenSharedTest : public testing::TestWithParam<data::Driver> {};

TEST_P(OpenSharedTest, ADatabaseThatCannotBeWrittenIsRefusedByItsName)
{
    testsupport::TestDatabase tdb(GetParam());
    const data::Schema schema = data::Schema::load(QStringLiteral("fin"));
    // The same call passes while the database is writable, so the refusal below comes from the
    // change made in between.
    EXPECT_NO_THROW(app::openShared(tdb.params(), schema));

    QString name;
    if (GetParam() == data::Driver::Sqlite) {
        name = QDir::toNativeSeparators(tdb.params().file);
        ASSERT_TRUE(QFile::setPermissions(tdb.params().file, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    } else {
        name = tdb.params().name;
        data::Database admin(testsupport::postgresServer());
        // The setting applies to sessions opened after it, so the next openShared meets it.
        admin.exec(QStringLiteral("ALTER DATABASE %1 SET default_transaction_read_only = on").arg(name));
    }
    try {
        app::openShared(tdb.params(), schema);
        FAIL() << "a read-only database was opened";
    } catch (const app::StartError &e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Baza %1 nije dostupna za upis").arg(name))) << qPrintable(e.message());
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, OpenSharedTest, testing::ValuesIn(testsupport::kDrivers),
                         [](const auto &info) { return std::string(testsupport::driverName(info.param)); });
