#pragma once

#include <QWidget>

namespace app {

// The five values of one run-time error, as the error window shows them.
struct ErrorDetails {
    int number = 0;
    QString message;
    QString lineText;
    QString routine;
    int line = 0;
};

// "Greska": modeless, always on top, one window per error. "NASTAVLJATE DALJE"
// closes it; "PREKINI PROGRAM" closes it and emits abortRequested().
class ErrorWindow : public QWidget {
    Q_OBJECT
public:
    explicit ErrorWindow(const ErrorDetails &e, QWidget *parent = nullptr);

signals:
    void abortRequested();
};

}  // namespace app
