/*
 * Describes the register of dependent cost kinds and hands the current one to the session, the
 * number on each row shown and the description only on taking over.
 */
#include "lagerko/forms/masterdata/vrstezav.h"

namespace lagerko {
namespace {

using namespace Qt::StringLiterals;

ui::RegisterDescription vrstezavDescription()
{
    return {
        .name = u"vrstezav"_s,
        .title = u"Vrste zavisnih troskova"_s,
        .table = u"vrstezav"_s,
        .code = {.field = u"sifra"_s, .caption = u"Sifra:"_s, .tag = u"sifra"_s},
        .columns = {{.field = u"sifra"_s, .header = u"Sifra"_s, .enterTakesOver = true},
                    {.field = u"opis"_s, .header = u"Opis"_s, .enterTakesOver = true}},
        .fields = {{.name = u"opis"_s, .caption = u"Opis:"_s}},
    };
}

}  // namespace

Vrstezav::Vrstezav(Session &s, QWidget *parent, Opened opened)
    : ProgramRegister(s, vrstezavDescription(), parent, opened)
{
    // Blocks the program's other windows until this one is closed.
    setWindowModality(Qt::ApplicationModal);
}

void Vrstezav::rowShown(const data::RegisterRecord &row)
{
    s_.m.vrstezav = Decimal::fromString(row.text(u"sifra"_s));
}

// Sets the number again through rowShown, so that number and description come from the same row.
void Vrstezav::takenOver(const data::RegisterRecord &row)
{
    rowShown(row);
    s_.m.zavopis = row.text(u"opis"_s);
}

}  // namespace lagerko
