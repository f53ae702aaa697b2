/*
 * Sets up the payment text register from a description alone: table textpla, keyed by its field of
 * the same name, with opis as the one further field. The class overrides nothing, so
 * ProgramRegister does the work.
 */
#include "lagerko/forms/masterdata/textpla.h"

namespace lagerko {
namespace {

using namespace Qt::StringLiterals;

ui::RegisterDescription textplaDescription()
{
    return {
        .name = u"textpla"_s,
        .title = u"Text placanja"_s,
        .table = u"textpla"_s,
        .code = {.field = u"textpla"_s, .caption = u"Sifra:"_s, .tag = u"textpla"_s},
        .columns = {{u"textpla"_s, u"Sifra texta"_s}, {u"opis"_s, u"Opis"_s}},
        .fields = {{.name = u"opis"_s, .caption = u"Opis:"_s, .kind = ui::RegisterField::Kind::Lines}},
    };
}

}  // namespace

Textpla::Textpla(Session &s, QWidget *parent) : ProgramRegister(s, textplaDescription(), parent) {}

}  // namespace lagerko
