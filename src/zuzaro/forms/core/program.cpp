#include "zuzaro/forms/core/program.h"

#include "common/app/mainwindow.h"
#include "common/app/prompts.h"
#include "common/app/translation.h"
#include "common/print/layout.h"
#include "zuzaro/forms/core/greska.h"
#include "zuzaro/forms/core/lozinka.h"
#include "zuzaro/forms/core/programforms.h"
#include "zuzaro/proc/core/startup.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <QTimer>

#include <algorithm>
#include <chrono>

namespace zuzaro {

int runProgram(app::Application &app, const QString &startFolder)
{
    QLocale::setDefault(QLocale(QLocale::Serbian, QLocale::LatinScript, QLocale::Serbia));
    app::installQtTranslation(app);
    // the workshop's own layouts: the trade program has others of the same names
    print::Layout::setFolder(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("layouts/zuzaro")));
    Session s;
    QString title;
    try {
        title = startData(s, startFolder);
    } catch (const core::AppError &e) {
        return app::failedStart(QStringLiteral("zuzaro"), e.message());
    }

    app::MainWindow window(QStringLiteral("zuzaro"), title, QSize(1200, 845));
    app::MessageBoxPrompts<> prompts(&window);
    s.prompts = &prompts;
    registerPickLists(s);
    recoverAtStart(s);
    // Seen as running while it runs, so that its claims on orders hold.
    QTimer seen;
    QObject::connect(&seen, &QTimer::timeout, [&s] { trade::markSeen(s); });
    seen.start(std::chrono::minutes(std::clamp(s.settings.absentMinutes / 3, 1, 5)));
    window.showMaximized();

    // Every event loop ends; the data are closed once the code that was running
    // has unwound (a unit of work it held rolls back first).
    auto abort = [&] {
        window.allowClose();
        QApplication::closeAllWindows();
        QApplication::exit(0);
    };
    app.setErrorHandler([&](const core::AppError &e) { greska(s, e, abort); });

    int code = 0;
    if (prijava(s, window))
        code = app.exec();
    else  // "Odustani"
        window.allowClose();
    app.setErrorHandler({});
    s.prompts = nullptr;
    closeData(s);
    return code;
}

}  // namespace zuzaro
