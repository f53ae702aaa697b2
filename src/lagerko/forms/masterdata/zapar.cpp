/*
 * Shows two percentage boxes filled from the session's s_.m.malopor and s_.m.malomar, and passes
 * both to upisiParametre when the button is pressed. The dialog is accepted only when both boxes
 * pass their check and the write succeeds; otherwise it stays open with the typed values.
 */
#include "lagerko/forms/masterdata/zapar.h"

#include "common/ui/enterkeys.h"
#include "common/ui/numberbox.h"
#include "lagerko/proc/masterdata/company.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace lagerko {
namespace {

using namespace Qt::StringLiterals;

// up to 999.99
constexpr int kDigits = 5;
constexpr int kScale = 2;

}  // namespace

Zapar::Zapar(Session &s, QWidget *parent) : QDialog(parent), s_(s)
{
    setObjectName(u"zapar"_s);
    setWindowTitle(u"Parametri"_s);
    auto *fields = new QFormLayout;
    auto percent = [&](const QString &name, const QString &caption, const core::Decimal &value) {
        auto *box = new ui::NumberBox(kDigits, kScale, this);
        box->setObjectName(name);
        box->setValue(value);
        connect(box, &ui::NumberBox::refused, this, [this](const QString &why) { s_.ui().message(u"Obavestenje"_s, why); });
        auto *row = new QHBoxLayout;
        row->addWidget(box);
        row->addWidget(new QLabel(u"%"_s, this));
        fields->addRow(caption, row);
        return box;
    };
    porez_ = percent(u"porez"_s, u"Porez:"_s, s_.m.malopor);
    marza_ = percent(u"marza"_s, u"Marza:"_s, s_.m.malomar);

    auto *accept = new QPushButton(u"Prihvati"_s, this);
    // A button in a QDialog is auto-default, so Enter in a percentage box would press it; turned
    // off, Enter is left to installEnterKeys.
    accept->setAutoDefault(false);
    connect(accept, &QPushButton::clicked, this, &Zapar::prihvati);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(accept, 0, Qt::AlignRight);
    ui::installEnterKeys(this);
    porez_->setFocus();
}

void Zapar::prihvati()
{
    // The order counts: no value is read or written until both boxes have passed.
    if (ui::checkBoxes({porez_, marza_}) && upisiParametre(s_, porez_->value(), marza_->value()))
        accept();
}

}  // namespace lagerko
