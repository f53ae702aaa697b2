/*
 * Two specifications of levellings over a period, which share their boxes but take the warehouse
 * from different places. periodBoxes sets up the warehouse and the two dates and writes a
 * warehouse that was left to the session. On a build each makeRows puts the dates in the session
 * and queries with them; Specniv reads the warehouse from its box, Vpspecniv from the session.
 */
#include "lagerko/forms/stock/specniv.h"

#include "common/ui/boxpanel.h"
#include "lagerko/forms/shared/documentfields.h"
#include "lagerko/proc/stock/autolevelling.h"
#include "lagerko/proc/stock/levelling.h"

using namespace Qt::StringLiterals;

namespace lagerko {
namespace {

// A warehouse box and the period, today at first.
void periodBoxes(Session &s, ui::BoxPanel &p, const QString &from, const QString &to, const QString &magacin)
{
    ui::Field w = warehouseField(s, u"magacin"_s, u"Magacin:"_s);
    w.width = 5;
    p.add(w);
    p.setValue(u"magacin"_s, magacin);
    // The handler keeps references to the session and the panel, so both must live as long as the
    // box does. The panel passed in is the report's own.
    p.whenLeft(u"magacin"_s, [&s, &p] {
        const QString code = p.value(u"magacin"_s).toString().trimmed();
        // An emptied box does not clear the session's warehouse: the last code stays current.
        if (!code.isEmpty())
            s.m.magacin = code.leftJustified(5, u' ');
        return true;
    });
    p.add({{.name = u"oddat"_s, .caption = from, .kind = ui::Field::Kind::Date},
           {.name = u"dodat"_s, .caption = to, .kind = ui::Field::Kind::Date}});
    p.setValues({{u"oddat"_s, QDate::currentDate()}, {u"dodat"_s, QDate::currentDate()}});
}

}  // namespace

Specniv::Specniv(Session &s, QWidget *parent)
    : ProgramReport(s,
                    {.name = u"specniv"_s,
                     .title = u"Specifikacija nivelacija"_s,
                     .columns = {{u"datum"_s, u"Datum"_s},
                                 {u"brdok"_s, u"Broj nivelacije"_s},
                                 {u"svred"_s, u"Stara vrednost"_s},
                                 {u"nvred"_s, u"Nova vrednost"_s},
                                 {u"marza"_s, u"Marza"_s}},
                     .layout = u"specniv"_s},
                    s.db().schema().at(u"zagniv"_s), parent)
{
    // The box starts at "01" whatever the session's warehouse is. Setting it does not write to the
    // session; that happens when the box is left.
    periodBoxes(s, parameters(), u"Od:"_s, u"Do:"_s, u"01"_s);
    parameters().widget(u"magacin"_s)->setFocus();
}

QList<QVariantMap> Specniv::makeRows()
{
    const ui::BoxPanel &p = parameters();
    s_.m.oddat = p.value(u"oddat"_s).toDate();
    s_.m.dodat = p.value(u"dodat"_s).toDate();
    // The box's text decides here, so a build with an emptied box passes an empty warehouse on.
    return levellingSpecification(s_.db(), p.value(u"magacin"_s).toString(), s_.m.oddat, s_.m.dodat);
}

Vpspecniv::Vpspecniv(Session &s, QWidget *parent)
    : ProgramReport(s,
                    {.name = u"vpspecniv"_s,
                     .title = u"Specifikacija nivelacija VP"_s,
                     .columns = {{u"datum"_s, u"Datum"_s},
                                 {u"brdok"_s, u"Nivelacija"_s},
                                 {u"nivscen"_s, u"Stara vrednost"_s},
                                 {u"nivncen"_s, u"Nova vrednost"_s},
                                 {u"saldo"_s, u"Vrednost nivelacije"_s}},
                     .layout = u"vpspecniv"_s,
                     .printCaption = u"Stampaj specifikaciju"_s},
                    inCents(s.scratch->schema().at(u"pnivel"_s), {u"nivscen"_s, u"nivncen"_s}), parent)
{
    // The box starts from the session's warehouse, so the two agree before anything is typed.
    periodBoxes(s, parameters(), u"Od datuma:"_s, u"Do datuma:"_s, s.m.magacin.trimmed());
    parameters().widget(u"oddat"_s)->setFocus();
}

QList<QVariantMap> Vpspecniv::makeRows()
{
    const ui::BoxPanel &p = parameters();
    s_.m.oddat = p.value(u"oddat"_s).toDate();
    s_.m.dodat = p.value(u"dodat"_s).toDate();
    // The warehouse comes from the session, where leaving the box has put it. After "02" is typed
    // and left, the query gets "02" padded to five characters; if the box is then emptied, it
    // still gets "02".
    return vpspecnivRows(s_.db(), s_.m.magacin, s_.m.oddat, s_.m.dodat);
}

}  // namespace lagerko
