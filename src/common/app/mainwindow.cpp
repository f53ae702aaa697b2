/*
 * Sizes a program's main window to its limit, centres it on the primary screen and ignores every
 * close request until allowClose() has been called.
 */
#include "common/app/mainwindow.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QIcon>
#include <QMenuBar>
#include <QScreen>

namespace app {

MainWindow::MainWindow(const QString &program, const QString &title, QSize limit, QWidget *parent)
    : QMainWindow(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint | Qt::CustomizeWindowHint)
{
    setObjectName(program);
    setWindowTitle(title);
    setWindowIcon(QIcon(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("ikone/tinmoth.ico"))));
    setMaximumSize(limit);
    resize(limit);
    // availableGeometry() leaves out the taskbar; with no primary screen the placing is left to
    // the window system.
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

}  // namespace app
