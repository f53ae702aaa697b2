/*
 * Shows the modal message boxes behind MessageBoxPrompts. Each function waits until its box is
 * closed, and the two that ask return the user's choice as a bool.
 */
#include "common/app/prompts.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace app::boxes {

QWidget *owner(QWidget *fallback)
{
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    // the form the user works in, so the keyboard comes back to it after "OK"
    if (QWidget *active = QApplication::activeWindow())
        return active;
    return fallback;
}

void message(QWidget *owner, const QString &title, const QString &text)
{
    QMessageBox::warning(owner, title, text);
}

bool retryLock(QWidget *owner, const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Poruka!"), text, QMessageBox::NoButton, owner);
    QPushButton *again = box.addButton(QStringLiteral("Pokusaj ponovo"), QMessageBox::AcceptRole);
    box.addButton(QStringLiteral("Odustani"), QMessageBox::RejectRole);
    box.exec();
    // Closing the box by Esc or its close button counts as giving up, since only `again` gives
    // true.
    return box.clickedButton() == again;
}

bool question(QWidget *owner, const QString &title, const QString &text)
{
    // No is the default button, so a stray Enter does not confirm.
    return QMessageBox::question(owner, title, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
           == QMessageBox::Yes;
}

void notice(QWidget *owner, const QString &title, const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok, owner);
    // Closes the box after one second unless the user does so first. With the box as context, the
    // timer does nothing once the box is gone.
    QTimer::singleShot(1000, &box, &QMessageBox::accept);
    box.exec();
}

void information(QWidget *owner, const QString &title, const QString &text)
{
    QMessageBox::information(owner, title, text);
}

}  // namespace app::boxes
