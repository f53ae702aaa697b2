// A running copy for the start-up tests: takes the working folder given as
// its argument, holds its scratch database, says "ready" and runs until its
// input closes or it is killed.
#include "common/appcore/startchecks.h"
#include "common/data/database.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    const QString scratchFile = folder.filePath(QStringLiteral("scratch.sqlite"));
    try {
        const auto lock = app::lockWorkFolder(folder.path(), QStringLiteral("program.lock"), scratchFile);
        data::ConnectionParams p;
        p.file = scratchFile;
        data::Database scratch(p, data::Database::Mode::Private);
        scratch.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS pregled (brdok VARCHAR(6))"));
        std::puts("ready");
        std::fflush(stdout);
        while (std::getchar() != EOF) {
        }
    } catch (const core::AppError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
