/*
 * Sets up the register over table grupa, not grupe, and keeps the group code and name in the
 * session in step with the row shown, the code proposed and the name passed to nameFound().
 */
#include "lagerko/forms/masterdata/grupe1.h"

namespace lagerko {
namespace {

using namespace Qt::StringLiterals;

ui::RegisterDescription grupe1Description()
{
    return {
        .name = u"grupe1"_s,
        .title = u"Robne grupe"_s,
        .table = u"grupa"_s,
        .code = {.field = u"grupa"_s, .caption = u"Grupa:"_s, .tag = u"grupa"_s, .typed = true,
                 .duplicateMessage = u"Ne mozete uneti postojecu sifru grupe!"_s},
        .columns = {{u"grupa"_s, u"Grupa"_s, u"grupa"_s, true}, {u"naziv"_s, u"Naziv"_s, u"naziv"_s}},
        .fields = {{.name = u"naziv"_s, .caption = u"Naziv:"_s}},
        .search = {u"naziv"_s, u"naziv"_s, u"Grupa:"_s},
    };
}

}  // namespace

Grupe1::Grupe1(Session &s, QWidget *parent, Opened opened) : ProgramRegister(s, grupe1Description(), parent, opened)
{
    setWindowFlag(Qt::WindowStaysOnTopHint);
}

void Grupe1::rowShown(const data::RegisterRecord &row)
{
    s_.m.grupa = row.text(u"grupa"_s);
    s_.m.nazgru = row.text(u"naziv"_s);
}

// Only the code changes here; m.nazgru keeps the name it had before.
void Grupe1::codeProposed(const QString &code)
{
    s_.m.grupa = code;
}

void Grupe1::nameFound(const QString &name)
{
    s_.m.nazgru = name;
}

}  // namespace lagerko
