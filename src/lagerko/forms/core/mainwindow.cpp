/*
 * Sets up the main window at a limited size, centred on the screen, and ignores close requests
 * until closeAllowed_ is set.
 */
#include "lagerko/forms/core/mainwindow.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QIcon>
#include <QMenuBar>
#include <QScreen>

namespace lagerko {

MainWindow::MainWindow(const QString &title, QWidget *parent)
    : QMainWindow(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint | Qt::CustomizeWindowHint)
{
    setObjectName(QStringLiteral("lagerko"));
    setWindowTitle(title);
    setWindowIcon(QIcon(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("ikone/tinmoth.ico"))));
    setMaximumSize(1020, 735);
    resize(1020, 735);
    // There may be no primary screen, and the window is then not moved. On a free area of 1920 by
    // 1040 the top left corner lands at 450, 152.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    menuBar()->hide();
}

void MainWindow::closeEvent(QCloseEvent *e)
{
    if (closeAllowed_)
        e->accept();
    else
        e->ignore();
}

}  // namespace lagerko
