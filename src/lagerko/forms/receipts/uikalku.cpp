/*
 * Builds the entry window of an import costing and keeps its boxes in step with the costing header
 * held by the session. The static tables describe the grid of class amounts, and the constructor,
 * the captions and the display all walk the same tables. A class box that is left writes its
 * amount into the header, and showClasses() then repaints the amounts, sums and coefficient from
 * there. On the lines page, the article lookup brings stock and prices, articleLeft() decides
 * which of them the line starts from, and each step of the price chain recalculates the boxes with
 * the context chain() collects.
 */
#include "lagerko/forms/receipts/uikalku.h"

#include "common/ui/boxevents.h"
#include "common/ui/boxpanel.h"
#include "lagerko/forms/shared/documentfields.h"
#include "lagerko/proc/lookups.h"
#include "lagerko/proc/masterdata/goods.h"
#include "lagerko/proc/receipts/receiptsessions.h"
#include "lagerko/proc/stock.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include <optional>

using namespace Qt::StringLiterals;

namespace lagerko {

namespace {

using Kind = ui::Field::Kind;

// "Nabavka iz inostranstva": goods and dependent costs, each a base and its
// VAT, by VAT class; a class without VAT has no VAT box. Each row's sum
// stands at its end, apart from the rates.
const QString kClassGrid = u"nabavka"_s;
// The position in this array is the rate index: ClassRow::boxes is read with the same index, so a
// rate added or moved here has to be moved in every row of kImportClasses as well.
constexpr const char16_t *kRates[] = {u"0 %", u"5 %", u"8 %", u"18 %"};
constexpr int kFirstRate = 2;
// Columns 0 and 1 hold the row captions, the four rates take 2 to 5, and the extra one leaves
// column 6 empty, so the sums stand in 2 + 4 + 1 = 7.
constexpr int kSums = kFirstRate + int(std::size(kRates)) + 1;
constexpr int kCellWidth = 11;  // 99,999,999.99 and more: the grid fits the screen

// One row of the class grid. An empty optional means the class has no box under that rate, and the
// cell stays blank.
struct ClassRow {
    const char16_t *group;  // only on a group's first row
    const char16_t *row;
    std::optional<ClassBox> boxes[std::size(kRates)];
    const char16_t *sum;
};

// The order is the order on screen: entry r is placed in grid row r + 1, because row 0 carries the
// rate captions. The sum names must match the keys showClasses() fills.
const ClassRow kImportClasses[] = {
    {u"Roba", u"Osnovica", {ClassBox::io0, ClassBox::io5, ClassBox::io8, ClassBox::io18}, u"sumroba"},
    {nullptr, u"PDV", {std::nullopt, ClassBox::ip5, ClassBox::ip8, ClassBox::ip18}, u"sumrobapdv"},
    {u"Zavisni troškovi", u"Osnovica", {ClassBox::ito0, std::nullopt, std::nullopt, ClassBox::ito18}, u"sumzavisni"},
    {nullptr, u"PDV", {std::nullopt, std::nullopt, std::nullopt, ClassBox::itp18}, u"sumzavisnipdv"},
};

// Describes the class boxes first and the read-only sums after them, so the list begins with an
// input box and the sums follow the inputs as a block.
QList<ui::Field> classGrid()
{
    QList<ui::Field> cells;
    for (int r = 0; r < int(std::size(kImportClasses)); ++r) {
        const ClassRow &row = kImportClasses[r];
        for (int c = 0; c < int(std::size(kRates)); ++c)
            if (row.boxes[c]) {
                ui::Field f = numberField(classField(*row.boxes[c]), {}, 12, 2);
                f.cell = {kClassGrid, r + 1, kFirstRate + c};
                cells << f;
            }
    }
    for (int r = 0; r < int(std::size(kImportClasses)); ++r) {
        ui::Field f = numberField(QString::fromUtf16(kImportClasses[r].sum), {}, 15, 2, true);
        f.cell = {kClassGrid, r + 1, kSums};
        cells << f;
    }
    // The front element is the box for goods without VAT, so the whole grid begins a new column of
    // the header page.
    cells.front().newColumn = true;
    return cells;
}

// The article with its package quantity and its stock in the warehouse
// `publish` sets; a changed line keeps its tariff (see Uikalku::articleLeft).
ui::Field articleField(Session &s, std::function<void()> publish)
{
    ui::Field f{.name = u"sifrob"_s, .caption = u"Sifra:"_s, .kind = Kind::Code, .pickList = u"roba"_s, .width = 12};
    // The lookup keeps a reference to the session and its own copy of the publish callback, since
    // it runs long after articleField() has returned.
    f.find = [&s, publish = std::move(publish)](const QString &code) {
        const data::Found<Artikal> a = findArticle(s.db(), code);
        if (!a) {
            poruka(s, a.refusal());
            return ui::CodeFound::refused();
        }
        chooseArticle(s.m, *a);
        s.m.tarifa = a->tarifa;
        // This has to come before robica(): the stock is looked up in the warehouse that
        // publishing sets.
        publish();
        // Taken into a local first, so that the lookup has run before ncena and pcena are read
        // from the session for the stock boxes below.
        const Decimal stock = robica(s, a->sifrob);
        return ui::CodeFound::of({{u"naziv"_s, a->naziv},
                                  {u"jm"_s, a->jm},
                                  {u"tarifa"_s, a->tarifa},
                                  {u"ambkol"_s, QVariant::fromValue(a->ambkol)},
                                  {u"lager"_s, QVariant::fromValue(stock)},
                                  {u"lagernc"_s, QVariant::fromValue(s.m.ncena)},
                                  {u"lagervp"_s, QVariant::fromValue(s.m.pcena)}});
    };
    return f;
}

// Lists the boxes of both pages in the order they are shown. It stores the publish callback in the
// article box without calling it, which the constructor depends on.
ui::DocumentEntryDescription entryDescription(Session &s, const std::function<void()> &publish)
{
    QList<ui::Field> header{
        shownTextField(u"brdok"_s, u"Broj kalkulacije:"_s),
        shownTextField(u"magacin"_s, u"Magacin:"_s),
        {.name = u"datum"_s, .caption = u"Datum:"_s, .kind = Kind::Date},
    };
    header << partnerFields(s);  // an empty box clears the supplier
    header << QList<ui::Field>{
        {.name = u"valuta"_s, .caption = u"Valuta:"_s, .kind = Kind::Date},
        numberField(u"euro"_s, u"Kurs €:"_s, 0, 0, true),
        numberField(u"dolar"_s, u"Kurs $:"_s, 0, 0, true),
        numberField(u"carinski"_s, u"Carinski kurs:"_s, 11, 4),
    };
    header << classGrid();
    header << QList<ui::Field>{
        numberField(u"dobavljac"_s, u"Iznos fakture:"_s, 12, 2, true),
        numberField(u"zavisni"_s, u"Ukupno zavisni troskovi:"_s, 12, 2, true),
        numberField(u"pdv"_s, u"PDV:"_s, 12, 2, true),
        numberField(u"koef"_s, u"Koef.ZT:"_s, 10, 5, true),
        {.name = u"brdoki"_s, .caption = u"Po dokumentu:"_s},
        {.name = u"datrac"_s, .caption = u"Od datuma:"_s, .kind = Kind::Date},
    };

    QList<ui::Field> lines{articleField(s, publish), shownTextField(u"naziv"_s, u"Naziv:"_s, 40),
                           shownTextField(u"jm"_s, u"JM:"_s)};
    // Just the first of the shared tariff fields is used; the rate box is declared here instead,
    // read-only and with a percent suffix.
    lines << tariffFields(s, u"Poreska stopa:"_s).front();
    lines << ui::Field{.name = u"stopa"_s, .kind = Kind::Number, .width = 3, .readOnly = true, .scale = 0, .suffix = u"%"_s};
    lines << QList<ui::Field>{
        numberField(u"ambkol"_s, u"Kol. u or. ambalazi:"_s, 8, 2, true),
        numberField(u"paketa"_s, u"Kol.u ambalazi:"_s, 12, 3),
        numberField(u"kolicina"_s, u"Kolicina:"_s, 15, 3),
        numberField(u"ceneur"_s, u"Cena u stranoj valuti:"_s, 15, 3),
        numberField(u"dobcen"_s, u"Cena od dobavljaca:"_s, 15, 3),
        numberField(u"rabat"_s, u"Rabat:"_s, 7, 3),
        numberField(u"fakcena"_s, u"Fakturna cena:"_s, 11, 3),
        numberField(u"zavtros"_s, u"Zavisni troskovi:"_s, 15, 3),
        numberField(u"ncena"_s, u"Nabavna cena:"_s, 15, 3),
        numberField(u"marza"_s, u"Marza:"_s, 8, 3),
        numberField(u"pcena"_s, u"VP cena:"_s, 15, 2),
        numberField(u"lager"_s, u"Kolicina na lageru:"_s, 15, 3, true),
        numberField(u"lagernc"_s, u"Nabavna cena:"_s, 15, 3, true),
        numberField(u"lagervp"_s, u"Prodajna cena:"_s, 15, 2, true),
    };
    // Both settings go by field name, so a renamed line field must be renamed here too. The
    // foreign price, the tariff and the prices after the dependent cost stay for the next line,
    // which suits a run of similar articles.
    for (ui::Field &f : lines) {
        f.newColumn = f.name == u"ceneur" || f.name == u"lager";
        // "Unos stavke" clears the article, its stock, the packages and the prices up to the dependent cost
        f.keptByNewLine = QStringList{u"ceneur"_s, u"tarifa"_s, u"stopa"_s, u"ncena"_s, u"marza"_s, u"pcena"_s}.contains(f.name);
    }

    return {
        .name = u"uikalku"_s,
        .title = u"Uvozna kalkulacija"_s,
        .numberCaption = u"Uvozna kalkulacija:"_s,
        .header = header,
        .lines = lines,
        .lineWrittenBy = u"pcena"_s,
        .columns = receiptLineColumns(),
        .totals = receiptTotals(),
        .buttons = {.save = u"Upisi kalkulaciju"_s},
    };
}

QVariant decimal(const Decimal &d)
{
    return QVariant::fromValue(d);
}

Decimal valueOf(const ui::BoxPanel &b, const QString &name)
{
    return Decimal::fromVariant(b.value(name));
}

}  // namespace

// The description is built before the base class exists. Capturing this in the publish lambda
// works because entryDescription() merely stores it. In New mode an empty number goes to the
// session in place of the key's number; otherwise the key's number is passed along with the
// refusal to show if there is no such costing.
Uikalku::Uikalku(Session &s, const ui::DocumentContext &c, QWidget *parent)
    : ProgramDocumentEntry(s, entryDescription(s, [this] { publish(); }), u"zagkalk"_s, u"pkalkstav"_s, c,
                           costingSession(s, CostingKind::Import, c.key.warehouse,
                                          c.mode == ui::DocumentContext::Mode::New ? QString() : c.key.number,
                                          data::Outcome::refused(u"Kalkulacija ne postoji"_s, u"Poruka!!!!"_s),
                                          receiptLineRow<CostingLine>),
                           parent)
{
    // Set before any class amount is shown or left, whatever kind the session's header came with.
    header().kind = CostingKind::Import;
    captionClassGrid();

    ui::BoxPanel &h = headerBoxes();
    // Every class box gets the same handler. The class is captured by value, because the loop
    // variable is gone when the box is left. One amount can change sums, VAT and coefficient, so
    // the whole set is shown again rather than the one box.
    for (const ClassRow &row : kImportClasses)
        for (const std::optional<ClassBox> &box : row.boxes)
            if (box)
                h.whenLeft(classField(*box), [this, which = *box] {
                    header().leaveClassBox(which, valueOf(headerBoxes(), classField(which)));
                    showClasses();
                    return true;
                });
    // The date decides the exchange rates: the lookup is given the header's euro and dolar to fill
    // along with the boxes.
    h.whenLeft(u"datum"_s, [this] {
        showRatesOfDate(s_, headerBoxes(), header().euro, header().dolar);
        return true;
    });
    // Leaving this last header box turns to the lines page.
    h.whenLeft(u"datrac"_s, [this] {
        showLines(newLineButton());
        return true;
    });

    ui::BoxPanel &l = lineBoxes();
    l.whenLeft(u"sifrob"_s, [this] { return articleLeft(); });
    // With no package quantity on the article, a count of packages cannot give a quantity, so the
    // focus skips to the quantity box.
    ui::whenEntered(l.widget(u"paketa"_s), [this] {
        if (valueOf(lineBoxes(), u"ambkol"_s).isZero())
            lineBoxes().widget(u"kolicina"_s)->setFocus();
    });
    // the price chain of the import costing, box by box
    for (const ChainStep &c : priceChain(CostingKind::Import))
        if (c.run)
            l.whenLeft(c.field, [this, run = c.run] {
                // A fresh chain is filled from the boxes each time, so a step works from what the
                // page shows now, including figures typed over earlier results. The package
                // quantity is set from its box separately. After the step the results go back to
                // the boxes, where the next step will read them.
                PriceChain p(CostingKind::Import);
                p.take(lineBoxes().values());
                p.prices().ambkol = valueOf(lineBoxes(), u"ambkol"_s);
                run(p.prices(), chain());
                lineBoxes().setValues(p.values());
                return true;
            });
}

// Gives a writable reference into the session's document, so a change made through it is a change
// to the costing being edited.
CostingHeader &Uikalku::header() const
{
    return sessionAs<CostingSession>().header();
}

// Adds the labels around boxes the base class has already placed, so it can run only once the
// header panel exists. Labels use row 0 for rates and columns 0 and 1 for group and row names, the
// cells classGrid() leaves free.
void Uikalku::captionClassGrid()
{
    ui::BoxPanel &h = headerBoxes();
    QGridLayout *grid = h.grid(kClassGrid, u"Nabavka iz inostranstva"_s);
    QWidget *group = grid->parentWidget();
    for (int c = 0; c < int(std::size(kRates)); ++c) {
        auto *caption = new QLabel(QString::fromUtf16(kRates[c]), group);
        caption->setAlignment(Qt::AlignCenter);
        grid->addWidget(caption, 0, kFirstRate + c);
    }
    for (int r = 0; r < int(std::size(kImportClasses)); ++r) {
        const ClassRow &row = kImportClasses[r];
        if (row.group)
            grid->addWidget(new QLabel(QString::fromUtf16(row.group), group), r + 1, 0);
        grid->addWidget(new QLabel(QString::fromUtf16(row.row), group), r + 1, 1);
    }
    // The column before the sums has no boxes; its minimum width is what sets the sums apart from
    // the rates.
    grid->setColumnMinimumWidth(kSums - 1, 12);
    for (const ui::FieldBox &b : h.boxes())
        if (b.field().cell.grid == kClassGrid)
            ui::fitToWidth(b.widget(), kCellWidth);
}

// Fills what the header fields alone do not give: the partner's details and the computed class
// figures. The focus then starts at the supplier.
void Uikalku::opened()
{
    const CostingHeader &h = header();
    headerBoxes().setValues(partnerShown(s_, h.kupdob, h.nazdob));
    showClasses();
    showHeader(headerBoxes().widget(u"kupdob"_s));
}

// The class amounts need no reading here, since each was written to the header when its box was
// left.
void Uikalku::takeHeader()
{
    // the totals the page shows: a stored costing keeps its own until a class box is left
    header().dobavljac = valueOf(headerBoxes(), u"dobavljac"_s);
    header().zavisni = valueOf(headerBoxes(), u"zavisni"_s);
}

// Data goes one way, from the header to the boxes. A new amount must therefore be in the header
// before this is called, or the old one reappears in its box.
void Uikalku::showClasses()
{
    using enum ClassBox;
    const CostingHeader &h = header();
    QVariantMap v;
    for (const ClassRow &row : kImportClasses)
        for (const std::optional<ClassBox> &box : row.boxes)
            if (box)
                v.insert(classField(*box), decimal(h.amount(*box)));
    v.insert(u"dobavljac"_s, decimal(h.dobavljac));
    v.insert(u"zavisni"_s, decimal(h.zavisni));
    v.insert(u"pdv"_s, decimal(h.pdv()));
    // The same coefficient that chain() hands to the price steps, so the page shows the figure the
    // lines are priced with.
    v.insert(u"koef"_s, decimal(h.uvecanje()));
    // Sums run across the rates of one row: goods bases of 100.00, 200.00, 0.00 and 300.00 show
    // 600.00.
    v.insert(u"sumroba"_s, decimal(h.sum({io0, io5, io8, io18})));
    v.insert(u"sumrobapdv"_s, decimal(h.sum({ip5, ip8, ip18})));
    v.insert(u"sumzavisni"_s, decimal(h.sum({ito0, ito18})));
    v.insert(u"sumzavisnipdv"_s, decimal(h.amount(itp18)));
    headerBoxes().setValues(v);
}

// Settles the line's figures after an article code is entered. An empty code passes without
// touching the other boxes.
bool Uikalku::articleLeft()
{
    ui::BoxPanel &l = lineBoxes();
    if (l.value(u"sifrob"_s).toString().trimmed().isEmpty())
        return true;
    // The lookup has just put the article's current tariff in the box. Restoring the stored values
    // undoes that, so reopening an old line does not move it to today's tariff or prices.
    if (lines().mode() == data::EntryLines::Mode::Change) {
        const QVariantMap stored = session().lineValues(lines().current());
        for (const QString &kept : {u"kolicina"_s, u"pcena"_s, u"ncena"_s, u"tarifa"_s, u"stopa"_s})
            l.setValue(kept, stored.value(kept));
    } else if (lines().mode() == data::EntryLines::Mode::New) {
        // A new line starts from the prices the session holds for the chosen article, which the
        // chain may then replace.
        l.setValues({{u"pcena"_s, decimal(s_.m.pcena)}, {u"ncena"_s, decimal(s_.m.ncena)}});
    }
    return true;
}

// Collected anew for each step, so a customs rate, tariff or dependent cost changed meanwhile
// counts from the next box left. Lines already written are not touched by it.
ChainContext Uikalku::chain() const
{
    return {.kind = CostingKind::Import,
            .uvecanje = header().uvecanje(),
            .stopa = valueOf(lineBoxes(), u"stopa"_s),
            .carinski = valueOf(headerBoxes(), u"carinski"_s)};
}

// A negative index is a new line, which has no stored prices to work from.
void Uikalku::lineStarted()
{
    const int at = lines().current();
    if (at < 0)
        return;
    // a changed line: its invoice price again, no packages
    const Decimal dobcen = valueOf(lineBoxes(), u"dobcen"_s);
    const Decimal rabat = valueOf(lineBoxes(), u"rabat"_s);
    // The invoice price is derived from the supplier price less rabat: 200 with a rabat of 15
    // gives 200 * (1 - 0.15) = 170.
    lineBoxes().setValues({{u"fakcena"_s, decimal(dobcen * (Decimal(1) - rabat / Decimal(100)))},
                           {u"paketa"_s, decimal(Decimal())}});
}

}  // namespace lagerko
