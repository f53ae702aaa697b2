// Makes a demo installation of the trade program in a folder:
//   lagerko-demo FOLDER           (the first user's password from LAGERKO_ADMIN_PASSWORD or standard input)
//   lagerko-demo --servis FOLDER  adds the workshop's warehouse 02, stocked, to that installation
#include "lagerko/proc/demodata.h"
#include "lagerko/proc/startup.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

#include <cstdio>

// Runs one of two jobs, chosen by the arguments: stocking warehouse 02 in an existing
// installation, or writing a new installation and filling it with demo data. The exit code is 0
// when the work is done or was done before, 1 on an error and 2 on wrong arguments.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 3 && qstrcmp(argv[1], "--servis") == 0) {
        try {
            lagerko::Session s;
            lagerko::startData(s, QDir(QString::fromLocal8Bit(argv[2])).absolutePath());
            // The line is printed only when the call reports that it stocked something; otherwise
            // the run ends quietly, still with code 0.
            if (lagerko::seedWorkshopStock(s))
                std::printf("Warehouse 02 of the workshop stocked\n");
            lagerko::closeData(s);
        } catch (const core::AppError &e) {
            std::fprintf(stderr, "lagerko-demo: %s\n", qPrintable(e.message()));
            return 1;
        }
        return 0;
    }
    if (argc != 2) {
        std::fprintf(stderr, "usage: lagerko-demo [--servis] FOLDER\n");
        return 2;
    }
    const QString folder = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    bool created = false;
    try {
        // A false result means the folder already holds an installation, which is left alone.
        if (!lagerko::writeDemoInstallation(folder)) {
            std::printf("Demo installation already in %s\n", qPrintable(folder));
            return 0;
        }
        // From here a failure may delete the folder, since this run made it. An earlier error must
        // not remove what was there before.
        created = true;
        QString password = qEnvironmentVariable("LAGERKO_ADMIN_PASSWORD");
        if (password.isEmpty()) {
            QTextStream in(stdin);
            password = in.readLine();
        }
        if (password.trimmed().isEmpty()) {
            std::fprintf(stderr, "lagerko-demo: the first user needs a password\n");
            // The folder goes again, or the next run would take it for a finished installation and
            // stop without a first user.
            QDir(folder).removeRecursively();
            return 1;
        }
        lagerko::Session s;
        lagerko::startData(s, folder);
        lagerko::seedDemoData(s, QStringLiteral("ADMIN"), password);
        std::printf("Demo installation in %s; log in as ADMIN\n", qPrintable(folder));
    } catch (const core::AppError &e) {
        std::fprintf(stderr, "lagerko-demo: %s\n", qPrintable(e.message()));
        if (created)
            QDir(folder).removeRecursively();
        return 1;
    }
    return 0;
}
