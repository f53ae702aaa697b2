#include "lagerko/forms/core/prompts.h"

#include "lagerko/forms/core/unoslozinke.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace lagerko {

void FormPrompts::message(const QString &title, const QString &text)
{
    QMessageBox::warning(parent_, title, text);
}

bool FormPrompts::retryLock(const QString &text)
{
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Upozorenje"), text, QMessageBox::NoButton, parent_);
    QPushButton *again = box.addButton(QStringLiteral("Pokusaj ponovo"), QMessageBox::AcceptRole);
    box.addButton(QStringLiteral("Odustani"), QMessageBox::RejectRole);
    box.exec();
    return box.clickedButton() == again;
}

bool FormPrompts::askMasterPassword()
{
    return unoslozinke(s_, parent_);
}

bool FormPrompts::question(const QString &title, const QString &text)
{
    return QMessageBox::question(parent_, title, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
           == QMessageBox::Yes;
}

void FormPrompts::notice(const QString &title, const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok, parent_);
    QTimer::singleShot(1000, &box, &QMessageBox::accept);
    box.exec();
}

}  // namespace lagerko
