/*
 * Builds the window that shows one run-time error: a notice, five read-only boxes the user can
 * copy from, and two buttons. Either button closes the window, and the stop button then emits
 * abortRequested(), leaving the ending of the program to whoever is connected.
 */
#include "common/app/errorwindow.h"

#include <QCoreApplication>
#include <QDir>
#include <QFormLayout>
#include <QGuiApplication>
#include <QIcon>
#include <QScreen>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace app {

ErrorWindow::ErrorWindow(const ErrorDetails &e, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint)
{
    setObjectName(QStringLiteral("greska"));
    setWindowTitle(QStringLiteral("Greska"));
    // The window owns itself once shown: closing it deletes it, so a caller must not keep a plain
    // pointer.
    setAttribute(Qt::WA_DeleteOnClose);

    auto *form = new QFormLayout;
    auto box = [&](const QString &caption, const QString &value, const char *name) {
        auto *edit = new QLineEdit(value, this);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setReadOnly(true);
        // A text longer than its box shows its beginning, not its end.
        edit->setCursorPosition(0);
        form->addRow(caption, edit);
    };
    box(QStringLiteral("Greska broj:"), QString::number(e.number), "broj");
    box(QStringLiteral("Poruka:"), e.message, "poruka");
    box(QStringLiteral("Text linije:"), e.lineText, "linija");
    box(QStringLiteral("Procedura:"), e.routine, "procedura");
    box(QStringLiteral("Na liniji broj:"), QString::number(e.line), "nalinij");

    auto *notice = new QLabel(QStringLiteral(
        "POSTOVANI, POJAVILA SE GRESKA U PROGRAMU, MOLIMO VAS DA ZAPISETE SVA POLJA I JAVITE PROGRAMERU KAKO BI OTKLONIO GRESKU!"),
        this);
    notice->setWordWrap(true);

    auto *goOn = new QPushButton(QStringLiteral("NASTAVLJATE DALJE"), this);
    auto *stop = new QPushButton(QStringLiteral("PREKINI PROGRAM"), this);
    connect(goOn, &QPushButton::clicked, this, &QWidget::close);
    connect(stop, &QPushButton::clicked, this, [this] {
        // Deletion on close is deferred to the event loop, so the signal can still be emitted from
        // this object.
        close();
        emit abortRequested();
    });

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(goOn);
    buttons->addWidget(stop);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(notice);
    layout->addLayout(form);
    layout->addLayout(buttons);
    resize(620, sizeHint().height());
    setWindowIcon(QIcon(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("ikone/tinmoth.ico"))));
    // Works before the window is shown, as resize() has set rect(): 620 wide has its centre at
    // 309, so on a screen 1920 wide starting at 0 the left edge lands at 959 - 309 = 650.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

}  // namespace app
