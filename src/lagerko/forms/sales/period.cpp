/*
 * Takes two dates and hands them to period(), whose result decides whether the dialog closes. A
 * date box that refuses its input reports why through the session's message, and the dialog itself
 * stores nothing beyond its widgets.
 */
#include "lagerko/forms/sales/period.h"

#include "common/ui/datebox.h"
#include "common/ui/enterkeys.h"
#include "lagerko/proc/sales/period.h"

#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace lagerko {

Period::Period(Session &s, QWidget *parent) : QDialog(parent), s_(s)
{
    setObjectName(QStringLiteral("period"));
    setWindowTitle(QStringLiteral("Periodicni izvestaj"));
    const auto dateBox = [this](const QString &name) {
        auto *box = new ui::DateBox(this);
        box->setObjectName(name);
        box->setDate(QDate::currentDate());
        box->setEmptyAllowed(false);
        connect(box, &ui::DateBox::refused, this,
                [this](const QString &why) { s_.ui().message(QStringLiteral("Obavestenje"), why); });
        return box;
    };
    od_ = dateBox(QStringLiteral("od"));
    do_ = dateBox(QStringLiteral("do"));
    auto *stampaj = new QPushButton(QStringLiteral("Stampanje"), this);
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter in a date box would
    // then press this one; Enter is left to installEnterKeys.
    stampaj->setAutoDefault(false);
    connect(stampaj, &QPushButton::clicked, this, &Period::stampanje);

    auto *dates = new QFormLayout;
    dates->addRow(QStringLiteral("Od:"), od_);
    dates->addRow(QStringLiteral("do:"), do_);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Unesite period"), this));
    layout->addLayout(dates);
    layout->addWidget(stampaj);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    ui::installEnterKeys(this);
    od_->setFocus();
}

void Period::stampanje()
{
    // The order matters: period() doesn't run until both boxes have passed their check.
    if (ui::checkBoxes({od_, do_}) && period(s_, od_->date(), do_->date()))
        accept();
}

}  // namespace lagerko
