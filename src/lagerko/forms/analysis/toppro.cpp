/*
 * Lists a manufacturer's articles with their sales in a period and prints only the rows the user
 * has marked. The choices feed makeRows, which also records the dates in the session; values()
 * adds the manufacturer to what the base class reports, and printRows narrows the print to the
 * marked rows.
 */
#include "lagerko/forms/analysis/toppro.h"

#include "common/ui/boxevents.h"
#include "common/ui/boxpanel.h"
#include "common/ui/codebox.h"
#include "common/ui/datebox.h"
#include "lagerko/forms/shared/reportchoices.h"
#include "lagerko/proc/analysis/toparticles.h"

#include <QLineEdit>

namespace lagerko {

using namespace Qt::StringLiterals;

Toppro::Toppro(Session &s, QWidget *parent)
    : ProgramReport(s,
                    {.name = u"toppro"_s,
                     .title = u"Top lista robe po proizvodjacu"_s,
                     .columns = {{u"sifrob"_s, u"Sifra robe"_s, u"sifrob"_s}, {u"nazrob"_s, u"Naziv robe"_s, u"nazrob"_s},
                                 {u"ikolicina"_s, u"Prodata kolicina"_s, u"ikolicina"_s},
                                 {u"ukolicina"_s, u"Koplicina na lageru"_s}, {u"pcena"_s, u"VP cena"_s},
                                 {u"stvacen"_s, u"VP EUR"_s}},
                     .layout = u"toppro"_s,
                     .clicks = ui::HeaderClicks::Tagged,
                     .mark = {.field = u"oznaka"_s, .value = u"1"_s, .colour = QColor(255, 185, 185), .off = u"0"_s}},
                    inCents(s.scratch->schema().at(u"toprob"_s), {u"ikolicina"_s, u"ukolicina"_s, u"pcena"_s, u"stvacen"_s}),
                    parent)
{
    ui::BoxPanel &p = parameters();
    magacin_ = p.text(u"magacin"_s, u"Magacin:"_s, 5);
    magacin_->setText(u"01"_s);
    // Copies the warehouse to the session, trimmed, whenever the box is left.
    ui::whenLeft(magacin_, [this] {
        s_.m.magacin = magacin_->text().trimmed();
        return true;
    });
    proizvod_ = choiceBox(s_, p, Choice::Manufacturer, u"Sifra proizvodjaca:"_s);
    od_ = p.date(u"oddat"_s, u"Od:"_s);
    do_ = p.date(u"dodat"_s, u"Do:"_s);
    od_->setDate(QDate::currentDate());
    do_->setDate(QDate::currentDate());
    magacin_->setFocus();
}

QList<QVariantMap> Toppro::makeRows()
{
    // The session receives the same dates as the query, so code reading them there sees the last
    // period built.
    s_.m.oddat = od_->date();
    s_.m.dodat = do_->date();
    return toppro(s_.db(), choiceCode(proizvod_), od_->date(), do_->date(), s_.m.kurs);
}

QVariantMap Toppro::values() const
{
    // Starts from the base class's values; insert replaces an entry that already has the same key.
    QVariantMap v = ProgramReport::values();
    v.insert(u"proizvod"_s, choiceCode(proizvod_));
    v.insert(u"nazpro"_s, choiceName(proizvod_)->text());
    return v;
}

QList<QVariantMap> Toppro::printRows(const QString &) const
{
    // The layout name is ignored: whichever is printed gets the marked rows only.
    return markedRows();
}

}  // namespace lagerko
