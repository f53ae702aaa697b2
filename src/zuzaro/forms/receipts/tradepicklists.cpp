/*
 * Two registers over the trade database, warehouses and tariffs, each built from a description of
 * its table, columns and boxes. Standing on a row publishes its code in the session's publics;
 * taking a tariff over also publishes its rate.
 */
#include "zuzaro/forms/receipts/tradepicklists.h"

namespace zuzaro {
namespace {

using namespace Qt::StringLiterals;

ui::RegisterDescription magacinDescription()
{
    // Both columns carry enterTakesOver, so the choice does not depend on which column the cursor
    // is in.
    return {
        .name = u"magacin"_s,
        .title = u"Magacini"_s,
        .table = u"magacin"_s,
        .code = {.field = u"magacin"_s, .caption = u"Magacin:"_s, .tag = u"magacin"_s},
        .columns = {{.field = u"magacin"_s, .header = u"Magacin"_s, .enterTakesOver = true},
                    {.field = u"naziv"_s, .header = u"Naziv"_s, .enterTakesOver = true}},
        .fields = {{.name = u"naziv"_s, .caption = u"Naziv:"_s}},
    };
}

ui::RegisterDescription tarifeDescription()
{
    return {
        .name = u"tarife"_s,
        .title = u"Tarife"_s,
        .table = u"tarife"_s,
        .code = {.field = u"sifra"_s, .caption = u"Tarifa:"_s, .tag = u"sifra"_s},
        .columns = {{.field = u"sifra"_s, .header = u"Tarifa"_s, .enterTakesOver = true},
                    {.field = u"opis"_s, .header = u"Opis"_s, .enterTakesOver = true},
                    {.field = u"zbir"_s, .header = u"Stopa"_s, .enterTakesOver = true}},
        .fields = {{.name = u"opis"_s, .caption = u"Opis:"_s},
                   {.name = u"zbir"_s, .caption = u"Stopa:"_s, .kind = ui::Field::Kind::Number}},
    };
}

}  // namespace

Magacini::Magacini(Session &s, QWidget *parent, Opened opened)
    : ProgramRegister(s, s.trade(), magacinDescription(), parent, opened)
{
}

void Magacini::rowShown(const data::RegisterRecord &row)
{
    s_.m.magacin = row.text(u"magacin"_s);
}

Tarife::Tarife(Session &s, QWidget *parent, Opened opened)
    : ProgramRegister(s, s.trade(), tarifeDescription(), parent, opened)
{
}

void Tarife::rowShown(const data::RegisterRecord &row)
{
    // Moving through the list touches only m.tarifa; the confirmed tariff in m.mtarifa changes in
    // takenOver().
    s_.m.tarifa = row.text(u"sifra"_s);
}

void Tarife::takenOver(const data::RegisterRecord &row)
{
    // Code and rate are set together because Uikalk proposes them as a pair when an empty tariff
    // box is entered.
    s_.m.mtarifa = row.text(u"sifra"_s);
    // The rate is read as a Decimal from the raw value of zbir, the column headed "Stopa", not
    // from its text.
    s_.m.mstopa = core::Decimal::fromVariant(row.values.value(u"zbir"_s));
}

}  // namespace zuzaro
