// Makes a demo installation of the workshop program in a folder, on the
// trade container of a trade demo installation:
//   zuzaro-demo FOLDER TRADEFOLDER   (TRADEFOLDER holds korvan.sqlite; the first
//                                     user's password from ZUZARO_ADMIN_PASSWORD or standard input)
#include "zuzaro/proc/core/demodata.h"
#include "zuzaro/proc/core/startup.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: zuzaro-demo FOLDER TRADEFOLDER\n");
        return 2;
    }
    const QString folder = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    const QString trade = QDir(QString::fromLocal8Bit(argv[2])).absolutePath();
    bool created = false;
    try {
        if (!zuzaro::writeDemoInstallation(folder, trade)) {
            std::printf("Workshop demo installation already in %s\n", qPrintable(folder));
            return 0;
        }
        created = true;
        QString password = qEnvironmentVariable("ZUZARO_ADMIN_PASSWORD");
        if (password.isEmpty()) {
            QTextStream in(stdin);
            password = in.readLine();
        }
        if (password.trimmed().isEmpty()) {
            std::fprintf(stderr, "zuzaro-demo: the first user needs a password\n");
            QDir(folder).removeRecursively();
            return 1;
        }
        zuzaro::Session s;
        zuzaro::startData(s, folder);
        zuzaro::seedDemoData(s, QStringLiteral("ADMIN"), password);
        zuzaro::closeData(s);
        std::printf("Workshop demo installation in %s; log in as ADMIN\n", qPrintable(folder));
    } catch (const core::AppError &e) {
        std::fprintf(stderr, "zuzaro-demo: %s\n", qPrintable(e.message()));
        if (created)
            QDir(folder).removeRecursively();
        return 1;
    }
    return 0;
}
