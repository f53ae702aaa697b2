/*
 * Describes the register of manufacturers and copies the code and name of the row shown into the
 * session, where Roba, for one, reads the code back.
 */
#include "lagerko/forms/masterdata/proizvod.h"

namespace lagerko {
namespace {

using namespace Qt::StringLiterals;

ui::RegisterDescription proizvodDescription()
{
    return {
        .name = u"proizvod"_s,
        .title = u"Proizvodjaci"_s,
        .table = u"proizvod"_s,
        .code = {.field = u"sifra"_s, .caption = u"Sifra:"_s, .tag = u"sifra"_s, .typed = true,
                 .duplicateMessage = u"Ne mozete uneti postojecu sifru proizvodjaca!"_s},
        .columns = {{u"sifra"_s, u"Sifra"_s, u"sifra"_s, true}, {u"naziv"_s, u"Naziv"_s, u"naziv"_s}},
        .fields = {{.name = u"naziv"_s, .caption = u"Naziv:"_s}},
        .search = {u"naziv"_s, u"naziv"_s, u"Proizvodjac:"_s},
    };
}

}  // namespace

Proizvod::Proizvod(Session &s, QWidget *parent, Opened opened)
    : ProgramRegister(s, proizvodDescription(), parent, opened)
{
    // Adds one flag and keeps those already set, unlike setWindowFlags(), which would replace them
    // all.
    setWindowFlag(Qt::WindowStaysOnTopHint);
}

void Proizvod::rowShown(const data::RegisterRecord &row)
{
    s_.m.proizvod = row.text(u"sifra"_s);
    s_.m.nazpro = row.text(u"naziv"_s);
}

void Proizvod::codeProposed(const QString &code)
{
    // Only the code changes here; m.nazpro keeps the name it had.
    s_.m.proizvod = code;
}

void Proizvod::nameFound(const QString &name)
{
    // The other half: the name changes and m.proizvod keeps its code.
    s_.m.nazpro = name;
}

}  // namespace lagerko
