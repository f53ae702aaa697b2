#pragma once

#include <QMainWindow>

namespace app {

// A program's main window: at most `limit` (the trade program's 1020 x 735
// by default), no maximise button, and its close box does nothing: the
// program ends through the menu. Its objectName is the program's name.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    MainWindow(const QString &program, const QString &title, QSize limit = QSize(1020, 735), QWidget *parent = nullptr);
    // Lets the next close go through ("Kraj rada", "PREKINI PROGRAM").
    void allowClose() { closeAllowed_ = true; }

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    bool closeAllowed_ = false;
};

}  // namespace app
