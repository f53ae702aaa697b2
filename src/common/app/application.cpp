/*
 * Catches what escapes an event handler or a guarded call, turns it into a core::AppError and
 * hands it to the installed handler, after which the event loop carries on. Both notify() and
 * guarded() end in report(), which prints the message and aborts the process as long as no handler
 * is set.
 */
#include "common/app/application.h"

#include <QMessageBox>

#include <cstdio>

namespace app {

Application::Application(int &argc, char **argv) : QApplication(argc, argv) {}

void Application::report(const core::AppError &e)
{
    if (handler_) {
        handler_(e);
    } else {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        std::abort();
    }
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const core::AppError &e) {
        report(e);
    } catch (const std::exception &e) {
        report(core::AppError(QString::fromLocal8Bit(e.what()), 0, QString::fromLatin1(typeid(e).name())));
    } catch (...) {
        report(core::AppError(QStringLiteral("Nepoznata greska"), 0));
    }
    // The receiver did not finish with the event, so Qt hears it as not handled.
    return false;
}

void Application::guarded(const std::function<void()> &f)
{
    try {
        f();
    } catch (const core::AppError &e) {
        report(e);
    } catch (const std::exception &e) {
        report(core::AppError(QString::fromLocal8Bit(e.what()), 0));
    }
}

int failedStart(const QString &program, const QString &why)
{
    std::fprintf(stderr, "%s: %s\n", qPrintable(program), qPrintable(why));
    // Offscreen nobody could close the modal box, and the start would hang instead of returning
    // its exit code.
    if (qEnvironmentVariable("QT_QPA_PLATFORM") != u"offscreen")
        QMessageBox::critical(nullptr, QStringLiteral("Upozorenje"), why);
    return 1;
}

}  // namespace app
