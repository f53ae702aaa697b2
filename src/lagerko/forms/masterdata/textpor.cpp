/*
 * Describes the register over table textpor and keeps m.textpor on the current code, whether that
 * comes from a shown row, a row taken over or a proposed code.
 */
#include "lagerko/forms/masterdata/textpor.h"

namespace lagerko {
namespace {

using namespace Qt::StringLiterals;

ui::RegisterDescription textporDescription()
{
    return {
        .name = u"textpor"_s,
        .title = u"Text napomene"_s,
        .table = u"textpor"_s,
        .code = {.field = u"textpor"_s, .caption = u"Sifra:"_s, .tag = u"textpor"_s},
        .columns = {{u"textpor"_s, u"Sifra texta"_s}, {u"opis"_s, u"Opis"_s}},
        .fields = {{.name = u"opis"_s, .caption = u"Opis:"_s, .kind = ui::RegisterField::Kind::Lines}},
    };
}

}  // namespace

Textpor::Textpor(Session &s, QWidget *parent) : ProgramRegister(s, textporDescription(), parent) {}

void Textpor::rowShown(const data::RegisterRecord &row)
{
    s_.m.textpor = row.text(u"textpor"_s);
}

// A proposed code has no row to read from, so it is stored directly.
void Textpor::codeProposed(const QString &code)
{
    s_.m.textpor = code;
}

}  // namespace lagerko
