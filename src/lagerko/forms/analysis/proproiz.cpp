/*
 * Lists a period's turnover by manufacturer on top of ProgramReport, which supplies the window and
 * takes the columns and total boxes from a description. makeRows runs the query for the two dates
 * and stores the whole result, and totals answers from that store, so makeRows has to run first.
 */
#include "lagerko/forms/analysis/proproiz.h"

#include "common/ui/boxpanel.h"
#include "common/ui/datebox.h"

#include <QPushButton>

namespace lagerko {

using namespace Qt::StringLiterals;
using core::Decimal;

// The totals named here need the same names as the keys in totals(); the margin's box is ruc,
// while its column reads the field cenasapor.
Proproiz::Proproiz(Session &s, QWidget *parent)
    : ProgramReport(s,
                    {.name = u"proproiz"_s,
                     .title = u"Promet po proizvodjacima"_s,
                     .columns = {{u"kupdob"_s, u"Sifra"_s, u"kupdob"_s}, {u"naziv"_s, u"Naziv"_s, u"naziv"_s},
                                 {u"kolicina"_s, u"Kolicina"_s, u"kolicina"_s},
                                 {u"pvrednost"_s, u"Pvrednost"_s, u"pvrednost"_s},
                                 {u"cenasapor"_s, u"RUC"_s, u"cenasapor"_s}},
                     .totals = {{u"kolicina"_s, {}, 15, 3}, {u"pvrednost"_s, {}, 15, 2}, {u"ruc"_s, {}, 15, 2}},
                     .printCaption = {},  // no print
                     .clicks = ui::HeaderClicks::Ascending},
                    inCents(s.scratch->schema().at(u"kasa"_s), {u"cenasapor"_s}), parent)
{
    ui::BoxPanel &p = parameters();
    od_ = p.date(u"oddat"_s, u"Od:"_s);
    do_ = p.date(u"dodat"_s, u"do:"_s);
    od_->setDate(QDate::currentDate());
    do_->setDate(QDate::currentDate());
    connect(addButton(u"Zatvori"_s), &QPushButton::clicked, this, &QWidget::close);
    od_->setFocus();
}

QList<QVariantMap> Proproiz::makeRows()
{
    // Kept whole because the sums in it cannot be rebuilt from the rows alone.
    turnover_ = proproiz(s_.db(), od_->date(), do_->date());
    return turnover_.rows;
}

QHash<QString, Decimal> Proproiz::totals(const QList<QVariantMap> &) const
{
    // every manufacturer's, those not shown at a net value of 0 included
    return {{u"kolicina"_s, turnover_.kolicina}, {u"pvrednost"_s, turnover_.pvrednost}, {u"ruc"_s, turnover_.ruc}};
}

}  // namespace lagerko
