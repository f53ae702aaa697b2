/*
 * Builds the entry form for two kinds of stock correction and works out the prices of their lines.
 * The kind selects the header table, the session and the captions, while the boxes and the line
 * table are the same for both. Leaving the article box fills in the prices of a new line, and the
 * line chain then recalculates the purchase price from typed amounts. Each typed line also carries
 * the dependent costs from the header page.
 */
#include "lagerko/forms/corrections/uivrd.h"

#include "common/ui/boxpanel.h"
#include "common/ui/codebox.h"
#include "lagerko/forms/shared/documentfields.h"
#include "lagerko/proc/corrections/correctionsession.h"
#include "lagerko/proc/masterdata/tariffs.h"

#include <QContextMenuEvent>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace lagerko {
namespace {

using Kind = ui::Field::Kind;

// The kind changes only names and captions here. publish is passed on to the article fields.
ui::DocumentEntryDescription entryDescription(Session &s, CorrectionKind kind, const std::function<void()> &publish)
{
    const bool vrd = kind == CorrectionKind::Vrd;
    QList<ui::Field> header{
        {.name = u"brdok"_s, .caption = u"Broj kalkulacije:"_s, .readOnly = true},
        warehouseField(s, u"magacin"_s, u"Magacin:"_s),
        {.name = u"datum"_s, .caption = u"Datum:"_s, .kind = Kind::Date},
    };
    header << partnerFields(s, true);  // an empty box keeps the supplier
    header << QList<ui::Field>{
        {.name = u"valuta"_s, .caption = u"Valuta:"_s, .kind = Kind::Date},
        numberField(u"zavisni"_s, u"Ukupno zavisni troskovi:"_s, 11, 2),
        numberField(u"danska"_s, u"Iznos fakture:"_s, 11, 2),
        {.name = u"brdoki"_s, .caption = u"Po dokumentu:"_s},
        {.name = u"datrac"_s, .caption = u"Od datuma:"_s, .kind = Kind::Date},
    };

    // the article code takes all 13 characters; the tariff follows the article
    QList<ui::Field> article = articleFields(s, publish).mid(0, 3);
    // Relies on articleFields() returning the code box first.
    ui::Field &code = article[0];
    code.width = 13;
    code.shows = {u"naziv"_s, u"jm"_s, u"tarifa"_s, u"stopa"_s};
    // The capture copies the old find before the assignment replaces it, so the wrapper calls the
    // original lookup and not itself. For a found article it sets stopa from the tariff's zbir; if
    // the tariff is unknown, stopa stays as the lookup left it.
    code.find = [&s, find = code.find](const QString &c) {
        ui::CodeFound f = find(c);
        if (f.found)
            if (const std::optional<Tariff> t = findTariff(s.db(), f.shows.value(u"tarifa"_s).toString()).record())
                f.shows.insert(u"stopa"_s, QVariant::fromValue(t->zbir));
        return f;
    };
    QList<ui::Field> lines = article;
    // Quantity and line value use the signed field, the prices and the rabat the plain one.
    lines << signedNumberField(u"kolicina"_s, u"Kolicina:"_s, 12, 3);
    ui::Field dobcen = numberField(u"dobcen"_s, u"Fakturna cena:"_s, 12, 3);
    dobcen.newColumn = true;
    lines << dobcen << numberField(u"rabat"_s, u"Rabat: %"_s, 6, 3) << numberField(u"ncena"_s, u"Nabavna cena:"_s, 12, 7)
          << signedNumberField(u"nabvre"_s, u"Nabavna vrednost:"_s, 12, 3);
    lines << tariffFields(s, u"Porez:"_s);
    lines << numberField(u"pcena"_s, u"VP cena:"_s, 12, 6);

    const QString title = vrd ? u"VRD - storno ulaza"_s : u"LOM - storno ulaza"_s;
    return {
        .name = vrd ? u"uivrd"_s : u"uilom"_s,
        .title = title,
        .numberCaption = vrd ? u"VRD - storno ulaza:"_s : u"Dozvoljeni lom:"_s,
        .header = header,
        .lines = lines,
        .lineWrittenBy = u"pcena"_s,
        .columns = receiptLineColumns(),
        .totals = receiptTotals(),
        .buttons = {.save = vrd ? u"Upisi vrd"_s : u"Upisi lom"_s},
    };
}

}  // namespace

// The callback captures this before the base class is constructed, so it must not be called while
// the description is being built. kind_ is not yet set at that point either, which is why the base
// arguments use the parameter.
Uivrd::Uivrd(Session &s, CorrectionKind kind, const ui::DocumentContext &c, QWidget *parent)
    : ProgramDocumentEntry(s, entryDescription(s, kind, [this] { publish(); }), correctionTables(kind).headers,
                           u"pkalkstav"_s, c,
                           correctionSession(s, kind, c.key.warehouse, storedNumber(c).value_or(QString()),
                                             receiptLineRow<CostingLine>),
                           parent),
      kind_(kind)
{
    setWindowFlag(Qt::Window);
    ui::BoxPanel &h = headerBoxes();
    // a right click on the warehouse opens its pick-list as F1 does
    h.widget(u"magacin"_s)->installEventFilter(this);
    // datrac is the last box of the header, so leaving it moves on to the lines.
    h.whenLeft(u"datrac"_s, [this] {
        showLines(newLineButton());
        return true;
    });

    ui::BoxPanel &l = lineBoxes();
    l.whenLeft(u"sifrob"_s, [this] { return articleLeft(); });
    // The purchase price from the invoice price less the rabat, or from the
    // value of the line; only from what was typed, so a line taken for
    // change keeps its prices.
    setLineChain([this](const QString &field, const QVariantMap &typed) -> std::optional<QVariantMap> {
        const ui::BoxPanel &l = lineBoxes();
        const auto value = [&l](const QString &name) { return Decimal::fromVariant(l.value(name)); };
        // An invoice price of 200 with a rabat of 10 gives 200 * (1 - 10 / 100) = 180. Typing
        // either box is enough, so a new invoice price counts even if the rabat is left as it was.
        // With a zero invoice price ncena is not touched.
        if (field == u"rabat" && (typed.contains(u"rabat"_s) || typed.contains(u"dobcen"_s)) && !value(u"dobcen"_s).isZero())
            return QVariantMap{{u"ncena"_s, QVariant::fromValue(value(u"dobcen"_s) * (Decimal(1) - value(u"rabat"_s) / Decimal(100)))}};
        // A value of 500 for a quantity of 4 gives a purchase price of 125. The quantity test
        // prevents a division by zero, and a value of zero or less changes nothing.
        if (field == u"nabvre" && typed.contains(u"nabvre"_s) && value(u"nabvre"_s) > Decimal() &&
            !value(u"kolicina"_s).isZero())
            return QVariantMap{{u"ncena"_s, QVariant::fromValue(value(u"nabvre"_s) / value(u"kolicina"_s))}};
        // No result means that no box is changed.
        return std::nullopt;
    });
}

bool Uivrd::eventFilter(QObject *watched, QEvent *e)
{
    // The event is consumed in every case, so the box's own context menu does not appear.
    if (e->type() == QEvent::ContextMenu && watched == headerBoxes().widget(u"magacin"_s)) {
        if (auto *box = qobject_cast<ui::CodeBox *>(watched))
            box->pick();
        return true;
    }
    return ProgramDocumentEntry::eventFilter(watched, e);
}

bool Uivrd::articleLeft()
{
    ui::BoxPanel &l = lineBoxes();
    const QString code = l.value(u"sifrob"_s).toString().trimmed();
    // a new line starts from the article's prices; a changed one keeps its own
    if (code.isEmpty() || lines().current() >= 0)
        return true;
    // The prices depend on the warehouse shown in the header now, on the kind and on the article.
    // They are set as values and not typed, so the line chain does not take them for the user's
    // input.
    const auto [ncena, pcena] = newLinePrices(s_, kind_, headerBoxes().value(u"magacin"_s).toString(), code);
    l.setValues({{u"ncena"_s, QVariant::fromValue(ncena)}, {u"pcena"_s, QVariant::fromValue(pcena)}});
    return true;
}

void Uivrd::opened()
{
    // The partner boxes are filled from the session's header, with the name stored in the document
    // passed along with the code.
    const CorrectionHeader &h = sessionAs<CorrectionSession>().header();
    headerBoxes().setValues(partnerShown(s_, h.kupdob, h.nazdob));
    headerBoxes().widget(u"magacin"_s)->setFocus();
}

QVariantMap Uivrd::typedLine() const
{
    QVariantMap line = ProgramDocumentEntry::typedLine();
    // the dependent costs the header page shows now
    line.insert(u"zavtros"_s, headerBoxes().value(u"zavisni"_s));
    return line;
}

void Uivrd::takeHeader()
{
    // The header goes out by the same publish() that the article fields were given.
    publish();
}

}  // namespace lagerko
