/*
 * Builds a window that lists the articles sold in a period, and the top list derived from it. The
 * base constructor puts the manufacturer and date boxes on the parameter panel; makeRows later
 * reads them, runs the query and keeps the whole result in top_. The total is then taken from top_
 * and not from the rows handed to totals, so makeRows has to run first.
 */
#include "lagerko/forms/analysis/toprob1.h"

#include "common/ui/boxpanel.h"
#include "common/ui/codebox.h"
#include "common/ui/datebox.h"
#include "lagerko/forms/shared/reportchoices.h"

namespace lagerko {

using namespace Qt::StringLiterals;
using core::Decimal;

ArticleSalesWindow::ArticleSalesWindow(Session &s, ui::ReportDescription d, const data::Table &fields, QWidget *parent)
    : ProgramReport(s, std::move(d), fields, parent)
{
    ui::BoxPanel &p = parameters();
    proizvod_ = choiceBox(s_, p, Choice::Manufacturer, u"Sifra proizvodjaca:"_s);
    od_ = p.date(u"oddat"_s, u"Od:"_s);
    do_ = p.date(u"dodat"_s, u"Do:"_s);
    // Both dates start at today, so a list made without touching them covers a single day.
    od_->setDate(QDate::currentDate());
    do_->setDate(QDate::currentDate());
    setExportFolder(s_.settings.glavni);
    proizvod_->setFocus();
}

QString ArticleSalesWindow::exportTitle()
{
    return u"O b a v e s t e nj e ! ! !"_s;
}

QString ArticleSalesWindow::proizvod() const
{
    return choiceCode(proizvod_);
}

QVariantMap ArticleSalesWindow::values() const
{
    // The base values are taken first and the boxes added to them, so a subclass can extend the
    // map in the same way.
    QVariantMap v = ProgramReport::values();
    v.insert(u"oddat"_s, od_->date());
    v.insert(u"dodat"_s, do_->date());
    v.insert(u"proizvod"_s, proizvod());
    // The name lives in the shared session and may remain there from an earlier choice, so an
    // empty code gives an empty name instead of that one.
    v.insert(u"nazpro"_s, proizvod().isEmpty() ? QString() : s_.m.nazpro.trimmed());
    return v;
}

// The total is declared here as ukupno, and totals has to return its value under that same key.
Toprob1::Toprob1(Session &s, QWidget *parent)
    : ArticleSalesWindow(s,
                         {.name = u"toprob1"_s,
                          .title = u"Top lista robe"_s,
                          .columns = {{u"sifrob"_s, u"Sifra robe"_s, u"sifrob"_s}, {u"nazrob"_s, u"Naziv robe"_s, u"nazrob"_s},
                                      {u"jm"_s, u"Jm"_s}, {u"kolicina"_s, u"Kolicina"_s, u"kolicina"_s},
                                      {u"vrednost"_s, u"Vrednost"_s, u"vrednost"_s}},
                          .totals = {{u"ukupno"_s, {}, 11, 2}},
                          .layout = u"toprob2"_s,
                          .printCaption = u"Stampa"_s,
                          .clicks = ui::HeaderClicks::Tagged,
                          .exported = {.caption = u"Export u excel"_s,
                                       .name = u"prodato"_s,
                                       .fields = {u"sifrob"_s, u"nazrob"_s, u"jm"_s, u"kolicina"_s, u"vrednost"_s},
                                       .toldTitle = exportTitle(),
                                       .told = u"Napravljena je lista PRODATO.XLS"_s}},
                         inCents(s.scratch->schema().at(u"toprob2"_s), {u"kolicina"_s, u"vrednost"_s}), parent)
{
}

QList<QVariantMap> Toprob1::makeRows()
{
    top_ = toprob1(s_.db(), proizvod(), od_->date(), do_->date());
    return top_.rows;
}

QHash<QString, Decimal> Toprob1::totals(const QList<QVariantMap> &) const
{
    return {{u"ukupno"_s, top_.ukupno}};  // the articles left out at 0 included
}

}  // namespace lagerko
