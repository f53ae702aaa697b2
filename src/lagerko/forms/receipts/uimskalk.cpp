/*
 * Builds the entry window of a transfer between two warehouses, with a header page and a lines
 * page over one session. The article lookup publishes the window's context and leaves the stock
 * prices in the session, from which articleLeft() starts a new line; a changed line gets its
 * stored figures back instead. Prices are typed directly, and the only calculation wired here
 * turns packages into a quantity.
 */
#include "lagerko/forms/receipts/uimskalk.h"

#include "common/ui/boxevents.h"
#include "common/ui/boxpanel.h"
#include "lagerko/forms/shared/documentfields.h"
#include "lagerko/proc/receipts/pricechain.h"
#include "lagerko/proc/receipts/receiptsessions.h"

#include <QPushButton>

using namespace Qt::StringLiterals;

namespace lagerko {
namespace {

using Kind = ui::Field::Kind;

// Describes both pages in display order. Leaving the wholesale price writes the line, so pcena has
// to remain the last box a user fills. The publish callback is handed on to the article fields and
// is not called here.
ui::DocumentEntryDescription entryDescription(Session &s, const std::function<void()> &publish)
{
    QList<ui::Field> header{
        {.name = u"brdok"_s, .caption = u"Medjuskladisnica:"_s, .readOnly = true},
        {.name = u"magacin"_s, .caption = u"Magacin razduženja:"_s, .readOnly = true},
        warehouseField(s, u"magacinz"_s, u"Magacin zaduženja:"_s),
        {.name = u"datum"_s, .caption = u"Datum:"_s, .kind = Kind::Date},
    };
    header << partnerFields(s);
    header << QList<ui::Field>{
        {.name = u"zavisni"_s, .caption = u"Ukupno zavisni troskovi:"_s, .kind = Kind::Number, .width = 11, .scale = 2,
         .newColumn = true},
        {.name = u"valuta"_s, .caption = u"Valuta:"_s, .kind = Kind::Date},
        {.name = u"brdoki"_s, .caption = u"Po dokumentu:"_s},
        {.name = u"datrac"_s, .caption = u"Od datuma:"_s, .kind = Kind::Date},
    };

    QList<ui::Field> lines = articleFields(s, publish);
    lines << QList<ui::Field>{
        {.name = u"paketa"_s, .caption = u"Kol.u ambalazi:"_s, .kind = Kind::Number, .width = 9, .scale = 3,
         .newColumn = true},
        {.name = u"kolicina"_s, .caption = u"Kolicina:"_s, .kind = Kind::Number, .width = 12, .scale = 3},
        {.name = u"ncena"_s, .caption = u"Nabavna cena:"_s, .kind = Kind::Number, .width = 12, .scale = 5},
    };
    lines << tariffFields(s, u"Porez:"_s);
    lines << QList<ui::Field>{
        {.name = u"marza"_s, .caption = u"Marza: %"_s, .kind = Kind::Number, .width = 7, .readOnly = true, .scale = 2},
        {.name = u"pcena"_s, .caption = u"VP cena:"_s, .kind = Kind::Number, .width = 12, .scale = 5},
    };

    return {
        .name = u"uimskalk"_s,
        .title = u"Međuskladišnica"_s,
        .numberCaption = u"Međuskladišnica:"_s,
        .header = header,
        .lines = lines,
        .lineWrittenBy = u"pcena"_s,
        .columns = receiptLineColumns(),
        .totals = receiptTotals(),
        .buttons = {.save = u"Upisi Medjus."_s},
    };
}

}  // namespace

// The publish lambda is made before the base class is constructed and is only stored at this
// point. A new transfer passes an empty number to the session, an existing one the number from its
// key.
Uimskalk::Uimskalk(Session &s, const ui::DocumentContext &c, QWidget *parent)
    : ProgramDocumentEntry(s, entryDescription(s, [this] { publish(); }), u"mszagkalk"_s, u"pkalkstav"_s, c,
                           transferSession(s, c.key.warehouse, c.mode == ui::DocumentContext::Mode::New ? QString() : c.key.number,
                                           receiptLineRow<TransferLine>),
                           parent)
{
    ui::BoxPanel &h = headerBoxes();
    // The last header box leads on to the lines page.
    h.whenLeft(u"datrac"_s, [this] {
        showLines(newLineButton());
        return true;
    });

    ui::BoxPanel &l = lineBoxes();
    l.whenLeft(u"sifrob"_s, [this] { return articleLeft(); });
    // Packages mean nothing for an article without a package quantity, so the focus moves straight
    // on to the quantity.
    ui::whenEntered(l.widget(u"paketa"_s), [this] {
        if (Decimal::fromVariant(lineBoxes().value(u"ambkol"_s)).isZero())
            lineBoxes().widget(u"kolicina"_s)->setFocus();
    });
    // Uses a scratch LinePrices that carries just the current quantity into the shared package
    // step. Only the quantity is copied back, so leaving this box cannot disturb the prices on the
    // line.
    l.whenLeft(u"paketa"_s, [this] {
        ui::BoxPanel &l = lineBoxes();
        LinePrices p;
        p.kolicina = Decimal::fromVariant(l.value(u"kolicina"_s));
        afterPackages(p, Decimal::fromVariant(l.value(u"paketa"_s)), Decimal::fromVariant(l.value(u"ambkol"_s)));
        l.setValue(u"kolicina"_s, QVariant::fromValue(p.kolicina));
        return true;
    });
}

// Runs after the article lookup, and its two branches overwrite what that lookup put in the boxes.
// An empty code leaves the line as it is.
bool Uimskalk::articleLeft()
{
    ui::BoxPanel &l = lineBoxes();
    if (l.value(u"sifrob"_s).toString().trimmed().isEmpty())
        return true;
    // a line being changed keeps its own figures; a new one starts at the stock's prices
    const int at = lines().current();
    if (at >= 0) {
        // The tariff and its rate are restored along with the quantity and prices, so a later
        // change to the article does not alter an existing line.
        QVariantMap stored = session().lineValues(at);
        for (const QString &kept : {u"kolicina"_s, u"pcena"_s, u"ncena"_s, u"tarifa"_s, u"stopa"_s})
            l.setValue(kept, stored.value(kept));
    } else {
        // These are the session's prices from the latest lookup, so they belong to this article
        // only because the lookup has run first.
        l.setValue(u"ncena"_s, QVariant::fromValue(s_.m.ncena));
        l.setValue(u"pcena"_s, QVariant::fromValue(s_.m.pcena));
    }
    return true;
}

void Uimskalk::lineStarted()
{
    // a new line's rate is the last one looked up
    if (lines().current() < 0)
        lineBoxes().setValue(u"stopa"_s, QVariant::fromValue(s_.m.stopa));
    // An invalid value blanks the box for new and changed lines alike; the quantity is kept in its
    // own box.
    lineBoxes().setValue(u"paketa"_s, {});
}

void Uimskalk::opened()
{
    // the transfer stays under the warehouse it was opened for
    ui::BoxPanel &h = headerBoxes();
    // Taken from the context rather than from the document's own value. The partner's details are
    // then looked up from the code and name already shown in the header, so the header values must
    // be in place by now.
    h.setValue(u"magacin"_s, context().key.warehouse);
    h.setValues(partnerShown(s_, h.value(u"kupdob"_s).toString(), h.value(u"nazdob"_s).toString()));
    h.widget(u"magacinz"_s)->setFocus();
}

// Publishes the header again, so the session's shared values follow what was typed on the page.
void Uimskalk::takeHeader()
{
    publish();
}

}  // namespace lagerko
