/*
 * Describes the register of note texts, whose eight lines are generated in a loop, and keeps
 * m.sifnap on the code of the row shown or the code just proposed.
 */
#include "lagerko/forms/masterdata/napomena.h"

namespace lagerko {
namespace {

using namespace Qt::StringLiterals;

ui::RegisterDescription napomenaDescription()
{
    // Yields the boxes text1 to text8, with the caption on the first alone; the columns below name
    // text1 and text2, so they depend on this numbering.
    QList<ui::RegisterField> lines;
    for (int i = 1; i <= 8; ++i)  // the eight lines under one caption
        lines << ui::RegisterField{.name = u"text"_s + QString::number(i), .caption = i == 1 ? u"Opis:"_s : QString(),
                                   .capitals = false};
    return {
        .name = u"napomena"_s,
        .title = u"Text napomene"_s,
        .table = u"napomena"_s,
        .code = {.field = u"sifra"_s, .caption = u"Sifra:"_s, .tag = u"sifra"_s},
        .columns = {{.field = u"sifra"_s, .header = u"Sifra"_s, .enterTakesOver = true},
                    {.field = u"text1"_s, .header = u"Napomena"_s, .enterTakesOver = true},
                    {.field = u"text2"_s, .enterTakesOver = true}},
        .fields = lines,
        .boxRows = 9,
    };
}

}  // namespace

Napomena::Napomena(Session &s, QWidget *parent) : ProgramRegister(s, napomenaDescription(), parent) {}

void Napomena::rowShown(const data::RegisterRecord &row)
{
    s_.m.sifnap = row.text(u"sifra"_s);
}

void Napomena::codeProposed(const QString &code)
{
    // The session takes the proposed code at once, without waiting for a row to be shown.
    s_.m.sifnap = code;
}

}  // namespace lagerko
