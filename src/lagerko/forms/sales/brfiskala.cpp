/*
 * Stores a fiscal receipt number for the invoice that the session's m.tipfak, m.magacin and
 * m.brdok name. They are read when the button is pressed, so they must be set before the dialog
 * opens and stay unchanged while it is open.
 */
#include "lagerko/forms/sales/brfiskala.h"

#include "common/ui/enterkeys.h"
#include "lagerko/proc/sales/brfiskala.h"
#include "lagerko/proc/sales/fiscalmark.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace lagerko {

Brfiskala::Brfiskala(Session &s, QWidget *parent) : QDialog(parent), s_(s)
{
    setObjectName(QStringLiteral("brfiskala"));
    setWindowTitle(QStringLiteral("Fiskalni isecak"));
    setModal(true);
    broj_ = new QLineEdit(s_.m.fiskal.trimmed(), this);
    broj_->setObjectName(QStringLiteral("fiskal"));
    // QLineEdit cuts text that is already too long, so a stored number wider than kFiskalWidth is
    // shown shortened.
    broj_->setMaxLength(kFiskalWidth);
    auto *prihvati = new QPushButton(QStringLiteral("Prihvati"), this);
    prihvati->setDefault(true);
    connect(prihvati, &QPushButton::clicked, this, &Brfiskala::prihvati);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Fiskalni isecak broj:"), broj_);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(prihvati);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    ui::installEnterKeys(this);
    broj_->setFocus();
}

void Brfiskala::prihvati()
{
    // The kind is tested first: with no header table the || skips brfiskala() and the dialog
    // simply closes.
    const FiscalDocument kind = fiscalDocument(s_.m.tipfak);
    // a document without a fiscal number of its own stores nothing
    if (fiscalHeaderTable(kind).isEmpty() || brfiskala(s_, kind, s_.m.magacin, s_.m.brdok, broj_->text()))
        accept();
}

}  // namespace lagerko
