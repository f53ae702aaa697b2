#include "lagerko/forms/core/azuriraj.h"

#include "common/ui/uppercaseedit.h"
#include "lagerko/proc/azuriraj.h"

#include <QApplication>
#include <QDateEdit>
#include <QEvent>
#include <QFormLayout>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace lagerko {

Azuriraj::Azuriraj(Session &s, QWidget *parent) : QDialog(parent), s_(s)
{
    setObjectName(QStringLiteral("azuriraj"));
    setWindowTitle(QStringLiteral("Azuriranje zaliha na dan"));
    s_.m.magacin = Publics::blanks(5);

    magacin_ = new ui::UpperCaseEdit(this);
    magacin_->setObjectName(QStringLiteral("magacin"));
    magacin_->setMaxLength(5);
    magacin_->installEventFilter(this);
    connect(magacin_, &QLineEdit::editingFinished, this, &Azuriraj::warehouseLeft);

    doDatuma_ = new QDateEdit(QDate::currentDate(), this);
    doDatuma_->setObjectName(QStringLiteral("dodatuma"));
    doDatuma_->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));

    sifrob_ = new QLineEdit(this);
    sifrob_->setObjectName(QStringLiteral("sifrob"));
    sifrob_->setReadOnly(true);
    sifrob_->setFocusPolicy(Qt::NoFocus);

    kreni_ = new QPushButton(QStringLiteral("Kreni"), this);
    kreni_->setAutoDefault(false);
    connect(kreni_, &QPushButton::clicked, this, &Azuriraj::run);

    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("Magacin:"), magacin_);
    fields->addRow(QStringLiteral("Do datuma:"), doDatuma_);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(kreni_);
    layout->addWidget(sifrob_);
    magacin_->setFocus();
}

bool Azuriraj::eventFilter(QObject *watched, QEvent *event)
{
    // The box shows the warehouse a pick-list may have chosen meanwhile; a
    // refused code stays in it to be corrected.
    if (watched == magacin_ && event->type() == QEvent::FocusIn) {
        if (!refused_)
            magacin_->setText(s_.m.magacin.trimmed());
        refused_ = false;
    }
    return QDialog::eventFilter(watched, event);
}

void Azuriraj::warehouseLeft()
{
    const QString code = magacin_->text().trimmed();
    if (code.isEmpty())
        return;
    if (proveriMagacin(s_, code)) {
        s_.m.magacin = code.leftJustified(5, u' ');
    } else {
        refuse();
    }
}

void Azuriraj::refuse()
{
    refused_ = true;
    magacin_->setFocus();
    magacin_->selectAll();
}

void Azuriraj::run()
{
    bool done = false;
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
        done = azuriraj(s_, magacin_->text(), doDatuma_->date());
    }
    if (done)
        accept();
    else
        refuse();
}

}  // namespace lagerko
