/*
 * Asks for the euro rate and does not let go until one is stored. The box starts from the rate in
 * the publics, and prihvati checks it, rounds it and writes it together with the rate this window
 * believes is stored. A successful write updates the publics and opens the way for closing; any
 * other result leaves the dialog up for another try.
 */
#include "zuzaro/forms/core/kurs.h"

#include "common/ui/numberbox.h"
#include "zuzaro/proc/core/company.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace zuzaro {
namespace {

using namespace Qt::StringLiterals;

// Up to 999,999.9999.
constexpr int kDigits = 10;

}  // namespace

// With CustomizeWindowHint and just the title hint the window gets no close button. Together with
// the empty reject and closeEvent this leaves prihvati as the way out.
Kurs::Kurs(Session &s, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), s_(s), loaded_(s.m.kurs)
{
    setObjectName(u"kurs"_s);
    setWindowTitle(u"Kurs eura"_s);
    kurs_ = new ui::NumberBox(kDigits, kKursScale, this);
    kurs_->setObjectName(u"kurs"_s);
    kurs_->setValue(s_.m.kurs);
    connect(kurs_, &ui::CheckedBox::refused, this, [this](const QString &why) { s_.ui().message(u"Obavestenje"_s, why); });
    auto *form = new QFormLayout;
    form->addRow(u"Kurs:"_s, kurs_);

    auto *accept = new QPushButton(u"Prihvati"_s, this);
    // Enter in the box already calls prihvati through returnPressed; an auto-default button would
    // be pressed by the same key and run it a second time.
    accept->setAutoDefault(false);
    connect(accept, &QPushButton::clicked, this, &Kurs::prihvati);
    connect(kurs_, &QLineEdit::returnPressed, this, &Kurs::prihvati);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(accept);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    kurs_->setFocus();
    kurs_->selectAll();
}

void Kurs::closeEvent(QCloseEvent *e)
{
    if (!done_)
        e->ignore();
}

void Kurs::prihvati()
{
    if (!ui::checkBoxes({kurs_}))
        return;
    // Rounding comes before the zero test, so a rate too small for the stored scale is refused as
    // 0.
    const core::Decimal rate = kurs_->value().rounded(kKursScale);
    if (rate == core::Decimal(0)) {
        s_.ui().message(u"Obavestenje"_s, u"Kurs ne moze biti 0!"_s);
        kurs_->setFocus();
        kurs_->selectAll();
        return;
    }
    const KursWritten w = upisiKurs(s_.service(), s_.ui(), rate, loaded_);
    // With 117.2 loaded and 117.5 stored meanwhile, a box still at 117.2 moves to 117.5, while a
    // typed 118 stays. The comparison needs the old loaded_, so that is replaced afterwards; the
    // next press is then checked against 117.5 and can go through.
    if (w.outcome == KursWritten::Outcome::Changed) {
        // the other workstation's rate stands; a box still holding the rate it showed shows it
        if (rate == loaded_.rounded(kKursScale))
            kurs_->setValue(w.now);
        loaded_ = w.now;
        s_.ui().message(u"Obavestenje"_s,
                        u"Drugi korisnik je u medjuvremenu upisao kurs %1. Vas kurs nije upisan: proverite ga, "
                        u"pa pritisnite Prihvati da ga upisete."_s.arg(w.now.toString(kKursScale)));
        kurs_->setFocus();
        kurs_->selectAll();
        return;
    }
    // Neither written nor changed: the dialog stays open and the publics keep the old rate.
    if (w.outcome != KursWritten::Outcome::Written)
        return;
    s_.m.kurs = rate;
    // Raised before accept, so that closeEvent no longer ignores a close.
    done_ = true;
    accept();
}

}  // namespace zuzaro
