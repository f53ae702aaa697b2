#include "lagerko/forms/core/prompts.h"

#include "lagerko/forms/core/unoslozinke.h"

#include <QMessageBox>
#include <QPushButton>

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

}  // namespace lagerko
