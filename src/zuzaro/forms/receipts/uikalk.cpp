/*
 * Edits one costing: a header page with the partner, dates, amounts and payments, and lines whose
 * prices are worked out from one another. The description names the boxes and their lookups, the
 * CostingSession holds the header and lines, and the callbacks set in the constructor carry values
 * between boxes, session and publics. The prices of the line in hand live unrounded in prices_;
 * the boxes show them rounded, and typedLine() hands the unrounded ones on. The surcharge set when
 * the invoice amount box is left enters the line prices through the tariff step, so the header
 * comes before the lines.
 */
#include "zuzaro/forms/receipts/uikalk.h"

#include "common/trade/goods.h"
#include "common/trade/partners.h"
#include "common/trade/stock.h"
#include "common/ui/boxevents.h"
#include "common/ui/boxpanel.h"
#include "common/ui/codebox.h"
#include "common/ui/valueformat.h"
#include "zuzaro/forms/core/questions.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zuzaro {
namespace {

using namespace Qt::StringLiterals;
using Kind = ui::Field::Kind;

const QString kPoruka = u"Poruka!!!!"_s;

// With shown set the box is read-only, as for stopa, which the tariff lookup fills.
ui::Field number(const QString &name, const QString &caption, int digits, int scale, bool shown = false)
{
    return {.name = name, .caption = caption, .kind = Kind::Number, .width = digits, .readOnly = shown, .scale = scale};
}

ui::Field shownText(const QString &name, const QString &caption, int width)
{
    return {.name = name, .caption = caption, .width = width, .readOnly = true};
}

ui::DocumentEntryDescription uikalkDescription(Session &s)
{
    // The lookups below are kept in the description and run long after this function returns. They
    // hold the session and its trade database by reference, so both must outlive the entry.
    const data::Database &trade = s.trade();
    const ui::CodeLookup warehouse = [&trade](const QString &code) {
        // The box receives the code as costingWarehouse() returns it, which need not be spelled as
        // typed.
        if (const std::optional<QString> found = costingWarehouse(trade, code))
            return ui::CodeFound::of({{u"magacin"_s, *found}});
        return ui::CodeFound::refused(u"Zao mi je ali takav magacin ne postoji"_s);
    };
    const ui::CodeLookup partner = [&s](const QString &code) {
        const data::Found<trade::Partner> p = trade::findPartner(s.trade(), code);
        if (!p)
            return ui::CodeFound::refused(p.refusal().text);
        // Besides filling the boxes, a found partner is published. The kupdob box is refilled from
        // these publics when it is entered empty, so all four must belong to the same partner.
        s.m.sifkupdob = p->kupdob;
        s.m.nazkupdob = p->naziv.left(30);
        s.m.adrkupdob = p->adresa;
        s.m.meskupdob = p->mesto;
        // The name is cut to 30 characters, the width of the nazdob box; the map's keys are the
        // names of the boxes to fill.
        return ui::CodeFound::of({{u"kupdob"_s, p->kupdob}, {u"nazdob"_s, p->naziv.left(30)},
                                  {u"adresa"_s, p->adresa}, {u"mesto"_s, p->mesto}});
    };
    const ui::CodeLookup article = [&trade](const QString &code) {
        const data::Found<trade::Artikal> a = trade::findArticle(trade, code);
        if (!a)
            return ui::CodeFound::refused(a.refusal().text);
        return ui::CodeFound::of({{u"sifrob"_s, a->sifrob}, {u"naziv"_s, a->naziv.left(30)}, {u"jm"_s, a->jm}});
    };
    const ui::CodeLookup tariff = [&trade](const QString &code) {
        // The rate travels with the code into the read-only stopa box, where the price chain reads
        // it.
        if (const std::optional<Decimal> rate = tariffRate(trade, code))
            return ui::CodeFound::of({{u"tarifa"_s, code.trimmed()}, {u"stopa"_s, QVariant::fromValue(*rate)}});
        return ui::CodeFound::refused(u"Zao mi je ali takva tarifa ne postoji"_s);
    };
    const ui::RegisterLookup poruka{.title = kPoruka};
    // The box names here are keys used throughout the class: the constructor's callbacks,
    // showPrices(), typedLine() and the price chain find boxes and values by them. A renamed box
    // must be renamed in all those places.
    return {
        .name = u"uikalk"_s,
        .title = u"Zaduzenje"_s,
        .numberCaption = u"Zaduzenje "_s,
        .header =
            {
                {.name = u"brdok"_s, .caption = u"Broj kalkulacije:"_s, .width = 9},
                {.name = u"magacin"_s, .caption = u"Magacin:"_s, .kind = Kind::Code, .pickList = u"magacin"_s,
                 .width = 2, .lookup = poruka, .find = warehouse, .emptyKeeps = true},
                {.name = u"kupdob"_s, .caption = u"Sifra komitenta:"_s, .kind = Kind::Code,
                 .pickList = u"komitenti"_s, .width = 6, .lookup = poruka, .find = partner,
                 .shows = {u"nazdob"_s, u"adresa"_s, u"mesto"_s}},
                shownText(u"nazdob"_s, u"Naziv:"_s, 30),
                shownText(u"adresa"_s, u"Adresa:"_s, 30),
                shownText(u"mesto"_s, u"Mesto:"_s, 25),
                {.name = u"datum"_s, .caption = u"Datum:"_s, .kind = Kind::Date, .newColumn = true},
                {.name = u"valuta"_s, .caption = u"Valuta:"_s, .kind = Kind::Date},
                number(u"euro"_s, u"Vrednost eura:"_s, 9, 2),
                number(u"zavisni"_s, u"Ukupno zavisni troskovi:"_s, 12, 2),
                number(u"danska"_s, u"Iznos fakture:"_s, 12, 2),
                number(u"banka"_s, u"Banka iznos:"_s, 12, 2),
                number(u"dobavljac"_s, u"Komitent iznos:"_s, 12, 2),
            },
        .lines =
            {
                {.name = u"sifrob"_s, .caption = u"Sifra:"_s, .kind = Kind::Code, .pickList = u"roba"_s, .width = 13,
                 .lookup = poruka, .find = article, .shows = {u"naziv"_s, u"jm"_s}},
                shownText(u"naziv"_s, u"Naziv:"_s, 30),
                shownText(u"jm"_s, u"JM:"_s, 3),
                number(u"ceneur"_s, u"Cena u EUR:"_s, 12, 2),
                {.name = u"tarifa"_s, .caption = u"Porez:"_s, .kind = Kind::Code, .pickList = u"tarife"_s,
                 .width = 3, .lookup = poruka, .find = tariff, .shows = {u"stopa"_s}, .required = true},
                number(u"stopa"_s, u"Stopa:"_s, 6, 2, true),
                number(u"kolicina"_s, u"Kolicina:"_s, 12, 3),
                number(u"ncena"_s, u"Nabavna cena:"_s, 12, 2),
                number(u"rabat"_s, u"Rabat:"_s, 6, 2),
                number(u"marza"_s, u"Marza:"_s, 7, 2),
                number(u"pcena"_s, u"Cena na lageru:"_s, 12, 2),
            },
        .lineWrittenBy = u"pcena"_s,
        .columns = {{u"rb"_s, u"RB"_s},
                    {u"sifrob"_s, u"Sifra robe"_s},
                    {u"naziv"_s, u"Naziv"_s},
                    {u"kolicina"_s, u"Kolicina"_s},
                    {u"ncena"_s, u"NabCena"_s},
                    {u"marza"_s, u"Marza"_s},
                    {u"rabat"_s, u"Rabat"_s},
                    {u"pcena"_s, u"ProCena"_s}},
        .totals = {{u"snvre"_s, u"Nabavna vrednost"_s},
                   {u"srab"_s, u"Vrednost rabata"_s},
                   {u"spvre"_s, u"Vrednost na lageru"_s},
                   {u"smar"_s, u"Vrednost marze"_s}},
        .buttons = {.newLine = u"Unos"_s, .changeLine = u"Izmena"_s, .deleteLine = u"Brisanje"_s,
                    .save = u"Prihvati"_s, .cancel = u"Odustani"_s},
    };
}

const data::Table &lineTable()
{
    // Loaded once, on the first call, and kept for the rest of the program, so the reference
    // returned stays valid for every entry opened later.
    static const data::Schema scratch = data::Schema::load(u"zuzaro-scratch"_s);
    return scratch.at(u"pkalkstav");
}

QVariant dec(const Decimal &d)
{
    return QVariant::fromValue(d);
}

// The grid only displays: its cells cannot be edited and it takes no focus, so Tab passes it by on
// the header page.
QTableWidget *paymentGrid(const QStringList &headers, QWidget *parent)
{
    auto *grid = new QTableWidget(0, int(headers.size()), parent);
    grid->setHorizontalHeaderLabels(headers);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setFocusPolicy(Qt::NoFocus);
    grid->verticalHeader()->hide();
    grid->setMinimumHeight(90);
    grid->setMaximumHeight(140);
    return grid;
}

QLineEdit *figure(const QString &name, QWidget *parent)
{
    auto *box = ui::shown(new QLineEdit(parent));
    // The object name is how showPayments() finds the box again.
    box->setObjectName(name);
    box->setAlignment(Qt::AlignRight);
    ui::fitToWidth(box, 15);
    return box;
}

void fill(QTableWidget *grid, const QList<Payment> &payments)
{
    // Setting the row count first drops surplus rows of an earlier fill and makes room for the new
    // ones. The grid owns the items, and setItem() deletes the one it replaces.
    grid->setRowCount(int(payments.size()));
    for (int i = 0; i < payments.size(); ++i) {
        const Payment &p = payments[i];
        grid->setItem(i, 0, new QTableWidgetItem(p.datum.toString(u"dd.MM.yyyy"_s)));
        grid->setItem(i, 1, new QTableWidgetItem(p.zadok));
        auto *amount = new QTableWidgetItem(ui::groupedNumber(p.iznos, 2));
        amount->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->setItem(i, 2, amount);
    }
}

}  // namespace

// A blank number decides the mode: with brdok "  " the entry is New, with "123" it is Change. The
// context key takes the trimmed values, while the CostingSession receives both as they were
// passed.
Uikalk::Uikalk(Session &s, const QString &magacin, const QString &brdok, QWidget *parent)
    : ui::DocumentEntry(uikalkDescription(s), lineTable(),
                        {.mode = brdok.trimmed().isEmpty() ? ui::DocumentContext::Mode::New
                                                           : ui::DocumentContext::Mode::Change,
                         .key = {u"zagkalk"_s, magacin.trimmed(), brdok.trimmed()}},
                        std::make_unique<CostingSession>(s, magacin, brdok), parent),
      s_(s)
{
    // The payment boxes must exist before opened() runs, because showPayments() looks them up by
    // name and uses them without a test.
    buildPayments();
    ui::BoxPanel &h = headerBoxes();
    // a right click on the warehouse box opens its pick-list, as F1 does
    if (auto *box = h.widgetAs<ui::CodeBox>(u"magacin"_s)) {
        box->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(box, &QWidget::customContextMenuRequested, box, &ui::CodeBox::pick);
    }
    // Only a new costing can get its number here. A number already taken returns false before the
    // header is touched; an empty one is let through and stored as empty.
    h.whenLeft(u"brdok"_s, [this] {
        if (!costing().isNew())
            return true;
        const QString typed = headerBoxes().value(u"brdok"_s).toString().trimmed();
        if (!typed.isEmpty() && costingNumberTaken(s_.trade(), typed)) {
            message(kPoruka, costingNumberTakenText());
            return false;
        }
        costing().header().brdok = typed;
        setNumber(typed);
        return true;
    });
    // The box is always written back from the header. For a stored costing in warehouse 01, a
    // typed 02 is therefore replaced by 01, and m.magacin is 01 as well.
    h.whenLeft(u"magacin"_s, [this] {
        // a stored costing keeps its warehouse
        if (costing().isNew())
            costing().header().magacin = headerBoxes().value(u"magacin"_s).toString().trimmed();
        headerBoxes().setValue(u"magacin"_s, costing().header().magacin);
        s_.m.magacin = costing().header().magacin;
        return true;
    });
    // Leaving the invoice amount also takes over the dependent costs, since both must be in the
    // header before setUvecanje() runs. The resulting uvecanje() is what the tariff step of the
    // price chain uses.
    h.whenLeft(u"danska"_s, [this] {
        costing().header().danska = Decimal::fromVariant(headerBoxes().value(u"danska"_s));
        costing().header().zavisni = Decimal::fromVariant(headerBoxes().value(u"zavisni"_s));
        costing().setUvecanje();
        return true;
    });
    ui::whenEntered(h.widget(u"kupdob"_s), [this] {
        // the partner the pick-list chose shows when the box is entered again
        if (headerBoxes().value(u"kupdob"_s).toString().trimmed().isEmpty() && !s_.m.sifkupdob.trimmed().isEmpty())
            headerBoxes().setValues({{u"kupdob"_s, s_.m.sifkupdob.trimmed()},
                                     {u"nazdob"_s, s_.m.nazkupdob.trimmed()},
                                     {u"adresa"_s, s_.m.adrkupdob.trimmed()},
                                     {u"mesto"_s, s_.m.meskupdob.trimmed()}});
    });

    // Leaving this box moves the user on from the header to the lines, with the new-line button
    // handed over as the place to stand.
    h.whenLeft(u"dobavljac"_s, [this] {
        showLines(newLineButton());
        return true;
    });

    ui::BoxPanel &l = lineBoxes();
    l.whenLeft(u"sifrob"_s, [this] { return articleLeft(); });
    // The tariff and its rate are remembered together for the next line. The tariff pick-list sets
    // the same two publics when a row is taken over.
    l.whenLeft(u"tarifa"_s, [this] {
        s_.m.mtarifa = lineBoxes().value(u"tarifa"_s).toString().trimmed();
        s_.m.mstopa = Decimal::fromVariant(lineBoxes().value(u"stopa"_s));
        return true;
    });
    ui::whenEntered(l.widget(u"tarifa"_s), [this] {
        // the tariff confirmed last is proposed
        if (lineBoxes().value(u"tarifa"_s).toString().trimmed().isEmpty() && !s_.m.mtarifa.trimmed().isEmpty())
            lineBoxes().setValues({{u"tarifa"_s, s_.m.mtarifa.trimmed()}, {u"stopa"_s, dec(s_.m.mstopa)}});
    });
    // The typed figures are first copied into prices_, whichever box was left. Only tarifa, marza
    // and pcena then recalculate; after any other box nullopt leaves the boxes alone, but the
    // copied figures stay in prices_ for the next step.
    setLineChain([this](const QString &field, const QVariantMap &typed) -> std::optional<QVariantMap> {
        for (auto it = typed.cbegin(); it != typed.cend(); ++it) {
            const Decimal v = Decimal::fromVariant(it.value());
            if (it.key() == u"ceneur")
                prices_.ceneur = v;
            else if (it.key() == u"kolicina")
                prices_.kolicina = v;
            else if (it.key() == u"ncena")
                prices_.ncena = v;
            else if (it.key() == u"rabat")
                prices_.rabat = v;
            else if (it.key() == u"marza")
                prices_.marza = v;
            else if (it.key() == u"pcena")
                prices_.pcena = v;
        }
        // The tariff step needs three inputs: the prices so far, the header's surcharge and the
        // rate the tariff lookup has put in stopa.
        if (field == u"tarifa")
            afterTariff(prices_, costing().uvecanje(), Decimal::fromVariant(lineBoxes().value(u"stopa"_s)));
        else if (field == u"marza")
            afterMargin(prices_);
        else if (field == u"pcena")
            afterStockPrice(prices_);
        else
            return std::nullopt;
        // Only the copies for the boxes are rounded. A purchase price of 12.3333 shows as 12.33,
        // while prices_ keeps 12.3333.
        return QVariantMap{{u"ncena"_s, dec(prices_.ncena.rounded(2))},
                           {u"marza"_s, dec(prices_.marza.rounded(2))},
                           {u"pcena"_s, dec(prices_.pcena.rounded(2))}};
    });
}

void Uikalk::buildPayments()
{
    auto *row = new QHBoxLayout;
    // Builds one framed group, a grid above its two figures. The last two arguments are object
    // names, which must match those showPayments() asks for.
    const auto group = [this](const QString &title, const QString &name, QTableWidget *grid, const QString &paid,
                              const QString &left) {
        auto *box = new QGroupBox(title, headerPage());
        box->setObjectName(name);
        auto *layout = new QVBoxLayout(box);
        layout->addWidget(grid);
        auto *figures = new QHBoxLayout;
        figures->addWidget(new QLabel(u"Ukupno placeno:"_s, box));
        figures->addWidget(figure(paid, box));
        figures->addWidget(new QLabel(u"Razlika za uplatu:"_s, box));
        figures->addWidget(figure(left, box));
        layout->addLayout(figures);
        return box;
    };
    bankPayments_ = paymentGrid({u"Datum"_s, u"Zadok"_s, u"Iznos"_s}, headerPage());
    directPayments_ = paymentGrid({u"Datum"_s, u"Dokument"_s, u"Iznos"_s}, headerPage());
    bankPayments_->setObjectName(u"uplatebanci"_s);
    directPayments_->setObjectName(u"uplatekomitentu"_s);
    row->addWidget(group(u"Uplate banci:"_s, u"banci"_s, bankPayments_, u"placenobanci"_s, u"razlikabanci"_s));
    row->addWidget(group(u"Uplate komitentu:"_s, u"komitentu"_s, directPayments_, u"placenokomitentu"_s,
                         u"razlikakomitentu"_s));
    auto *difference = new QHBoxLayout;
    difference->addWidget(new QLabel(u"Razlika:"_s, headerPage()));
    difference->addWidget(figure(u"razlika"_s, headerPage()));
    difference->addStretch(1);
    auto *page = qobject_cast<QVBoxLayout *>(headerPage()->layout());
    // Both rows go in just before the page's last item. With 5 items the payments land at index 4;
    // the count is then 6, so the difference lands at index 5, below the payments and still above
    // that last item.
    page->insertLayout(page->count() - 1, row);
    page->insertLayout(page->count() - 1, difference);
}

void Uikalk::showPayments()
{
    // The totals and differences come ready from the session; nothing is added up here.
    const CostingPayments &p = costing().payments();
    fill(bankPayments_, p.banka);
    fill(directPayments_, p.direkt);
    const auto show = [this](const QString &name, const Decimal &value) {
        // The result of findChild is used directly, so each name passed below must be one given to
        // figure() in buildPayments().
        findChild<QLineEdit *>(name)->setText(ui::groupedNumber(value, 2));
    };
    show(u"placenobanci"_s, p.placenoBanci);
    show(u"razlikabanci"_s, p.razlikaBanci);
    show(u"placenokomitentu"_s, p.placenoKomitentu);
    show(u"razlikakomitentu"_s, p.razlikaKomitentu);
    show(u"razlika"_s, p.razlika);
}

void Uikalk::opened()
{
    showPayments();
    const bool isNew = costing().isNew();
    // Number and warehouse identify a stored costing, so both boxes are read-only and skipped by
    // the focus once it exists.
    for (const QString &name : {u"brdok"_s, u"magacin"_s})
        if (auto *box = headerBoxes().widgetAs<QLineEdit>(name); box && !isNew) {
            box->setReadOnly(true);
            box->setFocusPolicy(Qt::NoFocus);
        }
    s_.m.magacin = costing().header().magacin;
    // A stored costing publishes its own number and partner, replacing those left from earlier
    // work. For a new one the partner publics are not touched here, so an earlier partner can be
    // proposed in the empty kupdob box.
    if (!isNew) {
        const CostingHeader &h = costing().header();
        s_.m.brdok = h.brdok;
        s_.m.sifkupdob = h.kupdob;
        s_.m.nazkupdob = h.nazdob;
        s_.m.adrkupdob = h.adresa;
        s_.m.meskupdob = h.mesto;
    }
    // A stored costing starts at the partner, as its number box no longer takes the focus.
    headerBoxes().widget(isNew ? u"brdok"_s : u"kupdob"_s)->setFocus(Qt::OtherFocusReason);
}

bool Uikalk::articleLeft()
{
    ui::BoxPanel &l = lineBoxes();
    const QString sifrob = l.value(u"sifrob"_s).toString().trimmed();
    // An empty article leaves the prices as they stand.
    if (sifrob.isEmpty())
        return true;
    // the stock prices of the costing's warehouse, 0 without a stock row
    const std::optional<trade::StockRow> row = trade::stockRow(s_.trade(), costing().header().magacin, sifrob);
    // Both prices are replaced each time the box is left with an article, even an unchanged one,
    // so prices typed earlier in the line give way to the stock prices. The margin, discount and
    // quantity stay.
    prices_.ncena = row ? row->nabcen.rounded(2) : Decimal();
    prices_.pcena = row ? row->procen.rounded(2) : Decimal();
    showPrices();
    return true;
}

void Uikalk::showPrices()
{
    // Quantity is shown with 3 decimals and the rest with 2, matching the scales of the boxes.
    // prices_ itself is not rounded.
    lineBoxes().setValues({{u"ceneur"_s, dec(prices_.ceneur.rounded(2))},
                           {u"kolicina"_s, dec(prices_.kolicina.rounded(3))},
                           {u"ncena"_s, dec(prices_.ncena.rounded(2))},
                           {u"rabat"_s, dec(prices_.rabat.rounded(2))},
                           {u"marza"_s, dec(prices_.marza.rounded(2))},
                           {u"pcena"_s, dec(prices_.pcena.rounded(2))}});
}

void Uikalk::lineStarted()
{
    const int at = lines().current();
    // Cleared first, so a new line, where current() is negative, starts from zeros rather than
    // from the figures of the line before.
    prices_ = {};
    if (at >= 0) {
        const CostingLine &line = costing().costingLines().at(at);
        // The values are assigned by position, so their order must stay that of the members of
        // prices_; lineShown() relies on the same order.
        prices_ = {line.ceneur, line.kolicina, line.ncena, line.rabat, line.marza, line.pcena};
    }
    showPrices();
}

void Uikalk::lineShown(int row)
{
    // The row may be out of range, for instance -1 or any row of an empty list; prices_ then keeps
    // its values.
    if (row < 0 || row >= lines().size())
        return;
    const CostingLine &line = costing().costingLines().at(row);
    prices_ = {line.ceneur, line.kolicina, line.ncena, line.rabat, line.marza, line.pcena};
}

void Uikalk::linesShown()
{
    // Margin and stock price are cleared in prices_ and in the boxes alike; clearing only the
    // boxes would let typedLine() still hand on the old figures.
    prices_.marza = {};
    prices_.pcena = {};
    lineBoxes().setValues({{u"marza"_s, dec(Decimal())}, {u"pcena"_s, dec(Decimal())}});
}

QVariantMap Uikalk::typedLine() const
{
    QVariantMap line = ui::DocumentEntry::typedLine();
    // the prices unrounded, as the chain carried them
    line.insert({{u"ceneur"_s, dec(prices_.ceneur)},
                 {u"kolicina"_s, dec(prices_.kolicina)},
                 {u"ncena"_s, dec(prices_.ncena)},
                 {u"rabat"_s, dec(prices_.rabat)},
                 {u"marza"_s, dec(prices_.marza)},
                 {u"pcena"_s, dec(prices_.pcena)}});
    return line;
}

void Uikalk::message(const QString &title, const QString &text)
{
    s_.ui().message(title, text);
}

bool Uikalk::confirmDelete()
{
    return upitaj(s_, this);
}

}  // namespace zuzaro
