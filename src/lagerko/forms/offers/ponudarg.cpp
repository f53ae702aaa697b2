/*
 * Supplies the parts of a ProgramReport that differ for this list: its parameter boxes, its rows,
 * its totals and its print values. Choices are read from the boxes when rows are made, and the
 * rebate and dates are also copied to the session. A rebate typed in a row reprices that row
 * alone. Printing takes the marked rows and adds their prices at a rate that depends on euro_,
 * which offerPrint sets for the length of one document.
 */
#include "lagerko/forms/offers/ponudarg.h"

#include "common/ui/boxevents.h"
#include "common/ui/boxpanel.h"
#include "common/ui/codebox.h"
#include "common/ui/datebox.h"
#include "common/ui/numberbox.h"
#include "lagerko/forms/shared/reportchoices.h"
#include "lagerko/proc/offers/ponudarg.h"

#include <QLineEdit>
#include <QPushButton>

namespace lagerko {

using namespace Qt::StringLiterals;
using core::Decimal;

namespace {

// A row counts as marked when its oznaka is D, and is then shown in pale yellow. Only rabat is
// listed as typed, so it is the column whose changes reach typed().
ui::ReportDescription ponudargDescription()
{
    return {.name = u"ponudarg"_s,
            .title = u"Top lista robe po kupcu"_s,
            .columns = {{u"sifrob"_s, u"Sifra"_s, u"sifrob"_s}, {u"naziv"_s, u"Naziv"_s, u"naziv"_s},
                        {u"kupio"_s, u"Kupio"_s, u"kupio"_s}, {u"prodato"_s, u"Prodato"_s, u"prodato"_s},
                        {u"ncena"_s, u"Nab.cena"_s}, {u"pcena"_s, u"Pro.cena"_s}, {u"rabat"_s, u"Rabat %"_s},
                        {u"pruc"_s, u"Marza %"_s}, {u"cena"_s, u"Cena sa marzom"_s}, {u"mpcena"_s, u"MP cena"_s}},
            .totals = {{u"kupio"_s, u"Kupio:"_s}, {u"prodato"_s, u"Prodato:"_s}},
            .layout = u"ponudarg"_s,
            .printCaption = u"Stampa DIN"_s,
            .clicks = ui::HeaderClicks::Tagged,
            .mark = {u"oznaka"_s, u"D"_s, QColor(255, 255, 160)},
            .typed = {u"rabat"_s}};
}

// ponudarg's fields, its prices at two decimals as the grid shows them.
data::Table ponudargFields(const Session &s)
{
    return ProgramReport::inCents(s.scratch->schema().at(u"ponudarg"_s),
                                  {u"ncena"_s, u"pcena"_s, u"cena"_s, u"mpcena"_s});
}

}  // namespace

Ponudarg::Ponudarg(Session &s, QWidget *parent) : ProgramReport(s, ponudargDescription(), ponudargFields(s), parent)
{
    // Cleared before the box below takes its value from it, so the form opens with a rebate of
    // zero whatever was used earlier.
    s_.m.rabat = 0;
    ui::BoxPanel &p = parameters();
    magacin_ = p.text(u"magacin"_s, u"Magacin:"_s, 5);
    magacin_->setText(u"01"_s);
    connect(magacin_, &QLineEdit::editingFinished, this, [this] { s_.m.magacin = magacin_->text().trimmed(); });
    kupdob_ = choiceBox(s_, p, Choice::Partner, u"Sifra komitenta:"_s);
    od_ = p.date(u"oddat"_s, u"Od:"_s);
    do_ = p.date(u"dodat"_s, u"Do:"_s);
    od_->setDate(QDate::currentDate());
    do_->setDate(QDate::currentDate());
    p.newColumn();
    grupa_ = choiceBox(s_, p, Choice::Group, u"Robna grupa:"_s);
    proizvod_ = choiceBox(s_, p, Choice::Manufacturer, u"Sifra proizvodjaca:"_s);
    rabat_ = p.number(u"rabat"_s, u"Rabat:"_s, 5, 2);
    rabat_->setValue(s_.m.rabat);
    // The box is refilled from the session on entry and written back when editing ends, so the two
    // hold the same rebate.
    ui::whenEntered(rabat_, [this] { rabat_->setValue(s_.m.rabat); rabat_->selectAll(); });
    connect(rabat_, &QLineEdit::editingFinished, this, [this] { s_.m.rabat = rabat_->value(); });
    connect(addButton(u"Stampa EUR"_s), &QPushButton::clicked, this, [this] {
        // Called by hand so that the session has the dates now in the boxes before the document is
        // built.
        printing();
        showPrint(*offerPrint(true));
    });
    magacin_->setFocus();
}

QList<QVariantMap> Ponudarg::makeRows()
{
    s_.m.rabat = rabat_->value();
    s_.m.oddat = od_->date();
    s_.m.dodat = do_->date();
    return ponudarg(s_.db(), {choiceCode(kupdob_), od_->date(), do_->date(), choiceCode(grupa_), choiceCode(proizvod_),
                              rabat_->value(), s_.m.malopor});
}

QHash<QString, Decimal> Ponudarg::totals(const QList<QVariantMap> &rows) const
{
    Decimal kupio, prodato;
    for (const QVariantMap &r : rows) {
        kupio += Decimal::fromVariant(r.value(u"kupio"_s));
        prodato += Decimal::fromVariant(r.value(u"prodato"_s));
    }
    return {{u"kupio"_s, kupio}, {u"prodato"_s, prodato}};
}

bool Ponudarg::typed(QVariantMap &row, const QString &)
{
    // The field name is ignored, as rabat is the only typed column. The tax is the same
    // s_.m.malopor that makeRows passes, so a repriced row stays comparable with the others.
    priceAgain(row, s_.m.malopor);
    return true;
}

void Ponudarg::printing()
{
    s_.m.oddat = od_->date();
    s_.m.dodat = do_->date();
}

Decimal Ponudarg::rate() const
{
    return euro_ ? Decimal(1) : s_.m.kurs;
}

std::unique_ptr<QTextDocument> Ponudarg::offerPrint(bool euro)
{
    // printRows and printValues get no currency argument and read this member through rate(). It
    // is set back at once, so a print started elsewhere comes out in dinars.
    euro_ = euro;
    auto doc = document();
    euro_ = false;
    return doc;
}

QList<QVariantMap> Ponudarg::printRows(const QString &) const
{
    // the marked rows in the grid's order, their prices at the print's rate
    QList<QVariantMap> rows = markedRows();
    // The original prices stay and the converted ones are added under the name with a k: ncena 10
    // at a kurs of 117 gives ncenak 1170, and in euro, at rate 1, ncenak 10.
    for (QVariantMap &r : rows)
        for (const char *f : {"ncena", "pcena", "cena", "mpcena"})
            r.insert(QString::fromLatin1(f) + u"k"_s,
                     QVariant::fromValue(Decimal::fromVariant(r.value(QString::fromLatin1(f))) * rate()));
    return rows;
}

QVariantMap Ponudarg::printValues(const QString &layout) const
{
    QVariantMap v = ProgramReport::printValues(layout);
    // The same rate() that converted the rows, so the printed rate and the prices agree.
    v.insert(u"kurs"_s, QVariant::fromValue(rate()));
    v.insert(u"oddat"_s, od_->date());
    v.insert(u"dodat"_s, do_->date());
    v.insert(u"euro"_s, euro_);
    return v;
}

}  // namespace lagerko
