#pragma once

#include "common/core/apperror.h"

#include <QApplication>

#include <functional>

namespace app {

// Delivers every event inside a guard: an error escaping an event handler
// goes to the installed error handler, the handler that failed is abandoned
// and the program goes on.
class Application : public QApplication {
    Q_OBJECT
public:
    using ErrorHandler = std::function<void(const core::AppError &)>;

    Application(int &argc, char **argv);
    void setErrorHandler(ErrorHandler h) { handler_ = std::move(h); }
    bool notify(QObject *receiver, QEvent *event) override;

    // Runs f under the same guard (for code that runs outside an event).
    void guarded(const std::function<void()> &f);

private:
    void report(const core::AppError &e);
    ErrorHandler handler_;
};

// A start that fails before the error handler exists: says why (on the
// error output, and in a message box unless offscreen) and gives the exit code.
int failedStart(const QString &program, const QString &why);

}  // namespace app
