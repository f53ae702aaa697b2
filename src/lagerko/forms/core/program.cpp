#include "lagerko/forms/core/program.h"

#include "common/app/mainwindow.h"
#include "common/app/translation.h"
#include "lagerko/forms/core/greska.h"
#include "lagerko/forms/core/lozinka.h"
#include "lagerko/forms/shared/programregister.h"
#include "lagerko/forms/core/prompts.h"
#include "common/trade/editclaim.h"
#include "lagerko/proc/documents/entrystock.h"
#include "lagerko/proc/startup.h"

#include <QTimer>

#include <algorithm>
#include <chrono>

#include <QLocale>

namespace lagerko {

int runProgram(app::Application &app, const QString &startFolder)
{
    QLocale::setDefault(QLocale(QLocale::Serbian, QLocale::LatinScript, QLocale::Serbia));
    app::installQtTranslation(app);
    Session s;
    QString title;
    try {
        title = startData(s, startFolder);
    } catch (const core::AppError &e) {
        return app::failedStart(QStringLiteral("lagerko"), e.message());
    }

    app::MainWindow window(QStringLiteral("lagerko"), title);
    FormPrompts prompts(s, &window);
    s.prompts = &prompts;
    registerPickLists(s);
    // What a copy killed on this workstation left: its claims on documents and
    // the stock its unsaved entries had issued.
    releaseStaleClaims(s);
    recoverPendingIssues(s);
    // Seen as running while it runs; what workstations gone for long left ends.
    markSeen(s);
    endAbsentWorkstations(s);
    QTimer seen;
    QObject::connect(&seen, &QTimer::timeout, [&s] { markSeen(s); });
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

    if (!prijava(s, window)) {  // "Odustani"
        app.setErrorHandler({});
        window.allowClose();
        s.prompts = nullptr;
        closeData(s);
        return 0;
    }
    const int code = app.exec();
    app.setErrorHandler({});
    s.prompts = nullptr;
    closeData(s);
    return code;
}

}  // namespace lagerko
