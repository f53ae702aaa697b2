#include "zuzaro/forms/core/program.h"

#include "common/app/mainwindow.h"
#include "common/app/translation.h"
#include "zuzaro/proc/core/startup.h"

#include <QLocale>
#include <QMessageBox>

#include <cstdio>

namespace zuzaro {
namespace {

int failedStart(const QString &why)
{
    std::fprintf(stderr, "zuzaro: %s\n", qPrintable(why));
    if (qEnvironmentVariable("QT_QPA_PLATFORM") != u"offscreen")
        QMessageBox::critical(nullptr, QStringLiteral("Upozorenje"), why);
    return 1;
}

}  // namespace

int runProgram(app::Application &app, const QString &startFolder)
{
    QLocale::setDefault(QLocale(QLocale::Serbian, QLocale::LatinScript, QLocale::Serbia));
    app::installQtTranslation(app);
    Session s;
    QString title;
    try {
        title = startData(s, startFolder);
    } catch (const core::AppError &e) {
        return failedStart(e.message());
    }
    app::MainWindow window(QStringLiteral("zuzaro"), title);
    window.showMaximized();
    window.allowClose();
    const int code = app.exec();
    closeData(s);
    return code;
}

}  // namespace zuzaro
