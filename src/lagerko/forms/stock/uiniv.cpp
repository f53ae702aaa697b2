/*
 * Sets up the entry of a price levelling on top of ProgramDocumentEntry, which is given a
 * description of the boxes, columns and totals. A line runs from left to right: the code goes
 * through article(), which fills in the old price and the stock, the percentage gives the new
 * price and the margin, and leaving the new price writes the line. The handlers set in the
 * constructor do the arithmetic between the boxes and work by field name, so a renamed field must
 * be renamed in the description, the handlers and article() alike.
 */
#include "lagerko/forms/stock/uiniv.h"

#include "common/trade/stock.h"
#include "common/ui/boxpanel.h"
#include "common/ui/rowsmodel.h"
#include "lagerko/forms/shared/documentfields.h"
#include "lagerko/proc/documents/codelookups.h"
#include "lagerko/proc/masterdata/tariffs.h"
#include "lagerko/proc/stock/levelling.h"

#include <QPushButton>
#include <QTableView>

using namespace Qt::StringLiterals;

namespace lagerko {
namespace {

using Kind = ui::Field::Kind;

// The article lookup is passed in because it needs the entry's session and warehouse, which this
// free function has no access to.
ui::DocumentEntryDescription entryDescription(const std::function<ui::CodeFound(const QString &)> &article)
{
    ui::Field code{.name = u"sifrob"_s, .caption = u"Sifra robe:"_s, .kind = Kind::Code, .pickList = u"roba"_s, .width = 13};
    code.find = article;
    // These names must match keys of the values article() returns; they are the line boxes filled
    // from the code.
    code.shows = {u"naziv"_s, u"jm"_s, u"tarifa"_s, u"stopa"_s, u"stacena"_s, u"kolicina"_s};
    ui::Field procenat = signedNumberField(u"procenat"_s, u"Procenat %:"_s, 4, 2);
    ui::Field marza = numberField(u"marza"_s, u"Marza:"_s, 9, 6, true);
    // The margin here is the new price less the old one, so a lowered price needs a negative
    // value.
    marza.negative = true;
    return {
        .name = u"uiniv"_s,
        .title = u"Nivelacija"_s,
        .numberCaption = u"Nivelacija:"_s,
        .header = {{.name = u"brdok"_s, .caption = u"Broj nivelacije:"_s, .readOnly = true},
                   {.name = u"datum"_s, .caption = u"Datum:"_s, .kind = Kind::Date}},
        .lines = {code, shownTextField(u"naziv"_s, u"Naziv:"_s), shownTextField(u"jm"_s, {}),
                  shownTextField(u"tarifa"_s, {}), numberField(u"stopa"_s, {}, 3, 2, true),
                  signedNumberField(u"stacena"_s, u"Stara cena:"_s, 9, 6), signedNumberField(u"kolicina"_s, u"Kolicina:"_s, 9, 3),
                  procenat, signedNumberField(u"novcena"_s, u"Nova cena :"_s, 9, 6), marza},
        .lineWrittenBy = u"novcena"_s,
        .columns = {{u"rb"_s, u"Rb"_s},           {u"brdok"_s, u"Brdok"_s},   {u"datum"_s, u"Datum"_s},
                    {u"sifrob"_s, u"Sifra robe"_s}, {u"naziv"_s, u"Naziv"_s},   {u"kolicina"_s, u"Kolicina"_s},
                    {u"stacena"_s, u"Stara cena"_s}, {u"novcena"_s, u"Nova cena"_s}},
        .totals = {{u"svred"_s, u"Stara vrednost:"_s, 12, 5}, {u"nvred"_s, u"Nova vrednost:"_s, 12, 5},
                   {u"marza"_s, u"Marza:"_s, 12, 5}},
        .buttons = {.changeLine = {}, .deleteLine = u"Brisi stavku"_s, .save = u"Upisi nivelaciju"_s},
    };
}

}  // namespace

// The lambda captures the entry while its base is still being built, so it must not be called
// before construction is through: article() reads the session. A context without a stored number
// hands levellingSession an empty one.
Uiniv::Uiniv(Session &s, const ui::DocumentContext &c, QWidget *parent)
    : ProgramDocumentEntry(s, entryDescription([this](const QString &code) { return article(code); }), u"zagniv"_s,
                           u"pnivstav"_s, c, levellingSession(s, c.key.warehouse, storedNumber(c).value_or(QString())),
                           parent)
{
    // Makes the entry a window of its own even when it has a parent.
    setWindowFlag(Qt::Window);
    headerBoxes().whenLeft(u"datum"_s, [this] {
        showLines(newLineButton());
        return true;
    });
    ui::BoxPanel &l = lineBoxes();
    const auto value = [&l](const QString &name) { return Decimal::fromVariant(l.value(name)); };
    // The margin is taken from the price just worked out and not read back from its box: with an
    // old price of 200 and a new one of 180 it is -20. The percentage box thus overwrites a new
    // price typed earlier.
    l.whenLeft(u"procenat"_s, [this, value] {
        ui::BoxPanel &l = lineBoxes();
        const Decimal novcena = priceByPercent(value(u"stacena"_s), value(u"procenat"_s));
        l.setValues({{u"novcena"_s, QVariant::fromValue(novcena)},
                     {u"marza"_s, QVariant::fromValue(novcena - value(u"stacena"_s))}});
        return true;
    });
    // A corrected old price changes only the margin; the percentage is not applied again. With a
    // new price of 180, changing the old one from 200 to 170 moves the margin from -20 to 10.
    l.whenLeft(u"stacena"_s, [this, value] {
        lineBoxes().setValue(u"marza"_s, QVariant::fromValue(value(u"novcena"_s) - value(u"stacena"_s)));
        return true;
    });
    // a lowered price shows pink
    for (QTableView *grid : findChildren<QTableView *>())
        if (auto *rows = qobject_cast<ui::RowsModel *>(grid->model()))
            rows->setColour([](const QVariantMap &row) {
                // The colour depends on the row's stored margin, which is not a column of the
                // grid. A margin of exactly 0 stays white.
                return Decimal::fromVariant(row.value(u"marza"_s)) < Decimal() ? QColor(250, 175, 171) : QColor(Qt::white);
            });
}

ui::CodeFound Uiniv::article(const QString &code)
{
    const std::optional<ArticleShown> a = lookArticle(s_, code);
    if (!a)
        return ui::CodeFound::refused();
    // the stock and price of the levelling's own warehouse
    const LevellingSession &session = sessionAs<LevellingSession>();
    // Searched by the code the lookup returned, not by the text typed.
    const std::optional<trade::StockRow> row = trade::stockRow(s_.db(), session.header().magacin, a->sifrob);
    // Stays 0 when the article's tariff is not found; the article is accepted all the same.
    Decimal stopa;
    if (const std::optional<Tariff> t = findTariff(s_.db(), a->tarifa).record())
        stopa = t->zbir;
    // An article without a stock row in this warehouse is not refused: its old price and quantity
    // come out as 0.
    return ui::CodeFound::of({{u"sifrob"_s, a->sifrob},
                              {u"naziv"_s, a->naziv},
                              {u"jm"_s, a->jm},
                              {u"tarifa"_s, a->tarifa},
                              {u"stopa"_s, QVariant::fromValue(stopa)},
                              {u"stacena"_s, QVariant::fromValue(row ? row->procen : Decimal())},
                              {u"kolicina"_s, QVariant::fromValue(row ? row->onHand() : Decimal())}});
}

void Uiniv::opened()
{
    publish();
    headerBoxes().widget(u"datum"_s)->setFocus();
}

// Publishes as opened() does, but leaves the focus where it is.
void Uiniv::takeHeader()
{
    publish();
}

}  // namespace lagerko
