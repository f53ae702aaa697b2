/*
 * Describes the partner register as plain data: its table, code box, list columns and edit boxes.
 * Nothing is read or written here; the register form that receives the description does the work.
 * The caller's PartnerBoxes supply the few parts that differ between the programs, and everything
 * else is the same for both.
 */
#include "common/app/partnerregister.h"

namespace app {

using namespace Qt::StringLiterals;
using Kind = ui::RegisterField::Kind;

// Each call builds a new description from `own`. The flag box is put in whatever flagField holds,
// so the caller has to name a field of the table there.
ui::RegisterDescription partnerRegisterDescription(const PartnerBoxes &own)
{
    // Counts the digits without the point: 999.99 has five.
    constexpr int kPercentDigits = 5;  // up to 999.99
    // In a Qt input mask 0 stands for a digit that may be left out, so this takes up to 3 + 3 + 12
    // digits and short numbers still pass.
    const QString phone = u"000/000-000000000000"_s;
    return {
        .name = u"komitenti"_s,
        .title = u"Komitenti"_s,
        .table = u"kupdob"_s,
        .code = {.field = u"kupdob"_s, .caption = u"Sifra:"_s, .tag = u"kupdob"_s},
        .columns = {{u"kupdob"_s, u"Sifra"_s, u"kupdob"_s, true, true},
                    {u"naziv"_s, u"Naziv komitenta"_s, u"naziv"_s, true, true},
                    {u"adresa"_s, u"Adresa"_s, {}, true},
                    {u"ptt"_s, u"Ptt broj"_s, {}, true},
                    {u"mesto"_s, u"Mesto"_s, u"mesto"_s, true}},
        .fields = {
            {.name = u"naziv"_s, .caption = u"Naziv:"_s},
            {.name = u"naziv1"_s},
            {.name = u"adresa"_s, .caption = u"Adresa:"_s},
            {.name = u"mesto"_s, .caption = u"Mesto:"_s},
            {.name = u"ptt"_s, .caption = u"Ptt broj:"_s, .inputMask = u"00000"_s},
            {.name = u"tel1"_s, .caption = u"Telefon 1:"_s, .inputMask = phone},
            {.name = u"tel2"_s, .caption = u"Telefon 2:"_s, .inputMask = phone},
            {.name = u"mobilni"_s, .caption = u"Mobilni:"_s, .inputMask = phone},
            {.name = u"fax"_s, .caption = u"Fax:"_s, .inputMask = phone},
            {.name = u"email"_s, .caption = u"E-mail:"_s, .capitals = false},
            {.name = u"www"_s, .caption = u"Web adresa:"_s, .capitals = false},
            {.name = u"ziro"_s, .caption = u"Ziro racun:"_s, .capitals = false},
            {.name = u"pib"_s, .caption = u"PIB:"_s, .width = own.pibWidth},
            {.name = u"jmbg"_s, .caption = own.jmbgCaption},
            {.name = u"rangk"_s, .caption = u"Rabat %:"_s, .kind = Kind::Number, .width = kPercentDigits},
            {.name = u"koef"_s, .caption = u"Odlozeno:"_s, .kind = Kind::Number, .width = kPercentDigits},
            {.name = u"napomena"_s, .caption = u"Napomena:"_s, .kind = Kind::Lines},
            {.name = u"pdv"_s, .caption = u"Da li je u PDV-u:"_s, .width = 1},
            {.name = own.flagField, .caption = own.flagCaption, .width = 1},
            {.name = u"stranac"_s, .kind = Kind::Choice, .choices = {u"Stranci"_s, u"Domaci"_s}},
        },
        .boxRows = 11,
    };
}

}  // namespace app
