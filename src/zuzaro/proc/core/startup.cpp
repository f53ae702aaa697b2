#include "zuzaro/proc/core/startup.h"

#include "common/appcore/startchecks.h"

#include <QDir>
#include <QFile>

namespace zuzaro {

QString scratchFile(const Settings &s)
{
    return QDir(s.glavni).filePath(QStringLiteral("zuzaro-scratch.sqlite"));
}

namespace {

void makeScratch(Session &s)
{
    s.scratch.reset();
    const QString file = scratchFile(s.settings);
    for (const QString &suffix : {QString(), QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
        QFile f(file + suffix);
        if (f.exists() && !f.remove())
            throw StartError(QStringLiteral("Pomocna tabela %1 ne moze da se obrise").arg(QDir::toNativeSeparators(f.fileName())));
    }
    data::ConnectionParams p;
    p.file = file;
    s.scratch = std::make_unique<data::Database>(p, data::Database::Mode::Private);
    s.scratch->install(data::Schema::load(QStringLiteral("zuzaro-scratch")));
}

}  // namespace

QString startData(Session &s, const QString &startFolder)
{
    s.settings = Settings::read(startFolder);
    s.workFolderLock = app::lockWorkFolder(s.settings.glavni, QStringLiteral("zuzaro.lock"), scratchFile(s.settings));
    s.korvan = app::openShared(s.settings.korvanConnection(), data::Schema::load(QStringLiteral("korvan")));
    s.servis = app::openShared(s.settings.zuzaroConnection(), data::Schema::load(QStringLiteral("zuzaro")));
    makeScratch(s);
    return QStringLiteral("ZUZARO :");
}

void closeData(Session &s)
{
    s.korvan.reset();
    s.servis.reset();
    s.scratch.reset();
}

}  // namespace zuzaro
