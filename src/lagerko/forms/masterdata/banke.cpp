/*
 * Describes the bank account register as data and leaves browsing and entry to ProgramRegister.
 * The row shown or taken over is copied into the session's public values, where other forms can
 * read it, and a change in the glavni column takes its own route into the database.
 */
#include "lagerko/forms/masterdata/banke.h"

#include "lagerko/proc/masterdata/banks.h"

namespace lagerko {
namespace {

using namespace Qt::StringLiterals;

ui::RegisterDescription bankeDescription()
{
    return {
        .name = u"banke"_s,
        .title = u"Banke i tekuci racuni"_s,
        .table = u"banke"_s,
        .code = {.field = u"banka"_s, .caption = u"Sifra banke:"_s, .tag = u"banka"_s, .typed = true,
                 .duplicateMessage = u"Ne mozete uneti postojecu sifru tekuceg racuna!"_s},
        .columns = {{.field = u"banka"_s, .header = u"Banka"_s, .tag = u"banka"_s, .enterTakesOver = true},
                    {.field = u"opis"_s, .header = u"Opis"_s, .enterTakesOver = true},
                    {.field = u"tr"_s, .header = u"Tr"_s, .enterTakesOver = true},
                    {.field = u"glavni"_s, .header = u"Osnovni"_s, .editable = true, .check = true}},
        .fields = {{.name = u"opis"_s, .caption = u"Banka:"_s}, {.name = u"tr"_s, .caption = u"Tekuci racun:"_s}},
        .search = {u"opis"_s, u"opis"_s},
    };
}

}  // namespace

Banke::Banke(Session &s, QWidget *parent, Opened opened) : ProgramRegister(s, bankeDescription(), parent, opened)
{
    // Set before the first show, because changing window flags hides a widget that is already
    // visible.
    setWindowFlag(Qt::WindowStaysOnTopHint);
}

void Banke::rowShown(const data::RegisterRecord &row)
{
    s_.m.nazban = row.text(u"opis"_s);
    s_.m.sifban = row.text(u"banka"_s);
    s_.m.trfir = row.text(u"tr"_s);
}

void Banke::nameFound(const QString &name)
{
    s_.m.nazban = name;
}

bool Banke::cellChanged(const data::RegisterRecord &row, const QString &field, const QVariant &value)
{
    if (field != u"glavni")
        return ProgramRegister::cellChanged(row, field, value);
    // Goes past the base class, since ticking one account also concerns the others. A refusal
    // returns false and is explained here only if the row is gone.
    if (postaviGlavniRacun(s_, row.id, value.toInt() == 1))
        return true;
    if (!table().row(row.id))
        message(u"Obavestenje"_s, ui::deletedMeanwhileMessage());
    return false;
}

}  // namespace lagerko
