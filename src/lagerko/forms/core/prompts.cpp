#include "lagerko/forms/core/prompts.h"

#include "lagerko/forms/core/unoslozinke.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace lagerko {

// Over the form the user is working in: an open modal form (the login stays
// on top) or else the main window.
QWidget *FormPrompts::owner() const
{
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    return parent_;
}

void FormPrompts::message(const QString &title, const QString &text)
{
    QMessageBox::warning(owner(), title, text);
}

bool FormPrompts::retryLock(const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Poruka!"), text, QMessageBox::NoButton, owner());
    QPushButton *again = box.addButton(QStringLiteral("Pokusaj ponovo"), QMessageBox::AcceptRole);
    box.addButton(QStringLiteral("Odustani"), QMessageBox::RejectRole);
    box.exec();
    return box.clickedButton() == again;
}

bool FormPrompts::askMasterPassword()
{
    return unoslozinke(s_, owner());
}

bool FormPrompts::question(const QString &title, const QString &text)
{
    return QMessageBox::question(owner(), title, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
           == QMessageBox::Yes;
}

void FormPrompts::notice(const QString &title, const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok, owner());
    QTimer::singleShot(1000, &box, &QMessageBox::accept);
    box.exec();
}

}  // namespace lagerko
