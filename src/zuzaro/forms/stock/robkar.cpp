/*
 * Shows the card of one article over a period, with rows from the free function robkar and a sum
 * beneath them. The article passes through the session's publics: nadjirob checks the typed code,
 * the name is then read from nazrob, and entering the box shows both publics again.
 */
#include "zuzaro/forms/stock/robkar.h"

#include "common/ui/boxevents.h"
#include "common/ui/boxpanel.h"
#include "common/ui/codebox.h"
#include "common/ui/datebox.h"
#include "zuzaro/proc/core/library.h"
#include "zuzaro/proc/stock/stock.h"

#include <QLineEdit>
#include <QPushButton>

namespace zuzaro {

using core::Decimal;
using namespace Qt::StringLiterals;

namespace {

constexpr int kArticleWidth = 13;
constexpr int kNameWidth = 30;
constexpr int kSaldoDigits = 10;  // 99,999,999.99

ui::ReportDescription robkarDescription()
{
    return {.name = u"robkar"_s,
            .title = u"Kartica robe"_s,
            .columns = {{u"datum"_s, u"Datum"_s},
                        {u"nazdob"_s, u"Nazdob"_s},
                        {u"dokument"_s, u"Dokument"_s},
                        {u"brdok"_s, u"Brdok"_s},
                        {u"ukolicina"_s, u"Ulazna kolicina"_s},
                        {u"ikolicina"_s, u"Izlazna kolicina"_s},
                        {u"pcena"_s, u"Pcena"_s},
                        {u"stanje"_s, u"Stanje"_s},
                        {u"poreklo"_s, u"ZP"_s},
                        {u"carinska"_s, u"C stopa"_s}},
            .totals = {{u"saldo"_s, u"Saldo:"_s, kSaldoDigits}},
            .printCaption = QString(),  // the card prints nothing
            .clicks = ui::HeaderClicks::Ascending,
            .typed = {u"datum"_s, u"nazdob"_s, u"dokument"_s, u"brdok"_s, u"ukolicina"_s, u"ikolicina"_s, u"pcena"_s,
                      u"stanje"_s, u"poreklo"_s, u"carinska"_s}};
}

}  // namespace

Robkar::Robkar(Session &s, QWidget *parent) : WorkshopReport(s, robkarDescription(), u"robkar"_s, parent)
{
    ui::BoxPanel &p = parameters();
    sifrob_ = p.code(u"sifrob"_s, u"Sifra robe:"_s, u"roba"_s, kArticleWidth);
    nazrob_ = ui::shown(p.text(u"nazrob"_s, u"Naziv:"_s, kNameWidth));
    addPeriod();
    // Comes after addPeriod, so that the card's own start date is the one that stands.
    od_->setDate(cardStart());
    connect(addButton(u"Stampanje kartice"_s), &QPushButton::clicked, this, &Robkar::stampanjeKartice);

    ui::whenEntered(sifrob_, [this] {
        sifrob_->setText(s_.m.sifrob.trimmed());
        nazrob_->setText(s_.m.nazrob.trimmed());
    });
    // A picked code goes through the same check as a typed one, which also fills in the name. The
    // result is dropped, as no box is being left.
    connect(sifrob_, &ui::CodeBox::picked, this, [this] { articleLeft(); });
    ui::whenLeft(sifrob_, [this] { return articleLeft(); });
    sifrob_->setFocus();
}

bool Robkar::articleLeft()
{
    const QString typed = sifrob_->text().trimmed();
    if (typed.isEmpty())
        return true;
    // False refuses the code, and the name box keeps its text.
    if (!nadjirob(s_, typed))
        return false;
    nazrob_->setText(s_.m.nazrob);
    return true;
}

QList<QVariantMap> Robkar::makeRows()
{
    return robkar(s_.service(), sifrob_->text(), od_->date(), do_->date()).rows;
}

QHash<QString, Decimal> Robkar::totals(const QList<QVariantMap> &rows) const
{
    Decimal saldo;
    // Only ikolicina is summed, ukolicina is not: rows with 2.50 and 1.25 give 3.75. Decimal keeps
    // the hundredths exact.
    for (const QVariantMap &r : rows)
        saldo += Decimal::fromVariant(r.value(u"ikolicina"_s));
    return {{u"saldo"_s, saldo}};
}

void Robkar::stampanjeKartice()
{
    // Only the order changes; nothing is sent to a printer.
    sortBy(u"datum"_s);
}

}  // namespace zuzaro
