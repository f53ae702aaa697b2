/*
 * Sets up a register over table grupe and copies the code of the row shown or taken over into the
 * session.
 */
#include "lagerko/forms/masterdata/grupe.h"

namespace lagerko {
namespace {

using namespace Qt::StringLiterals;

ui::RegisterDescription grupeDescription()
{
    return {
        .name = u"grupe"_s,
        .title = u"Robne grupe"_s,
        .table = u"grupe"_s,
        .code = {.field = u"grupa"_s, .caption = u"Sifra:"_s, .tag = u"grupa"_s, .typed = true,
                 .duplicateMessage = u"Ne mozete uneti postojecu sifru grupe!"_s},
        .columns = {{.field = u"grupa"_s, .header = u"Sifra grupe"_s, .enterTakesOver = true},
                    {.field = u"naziv"_s, .header = u"Naziv grupe"_s, .enterTakesOver = true}},
        .fields = {{.name = u"naziv"_s, .caption = u"Naziv:"_s}},
    };
}

}  // namespace

Grupe::Grupe(Session &s, QWidget *parent) : ProgramRegister(s, grupeDescription(), parent) {}

// Only the code is handed over and m.nazgru stays as it was. Grupe1 writes the same m.grupa from
// table grupa, so the register used last decides its value.
void Grupe::rowShown(const data::RegisterRecord &row)
{
    s_.m.grupa = row.text(u"grupa"_s);
}

}  // namespace lagerko
