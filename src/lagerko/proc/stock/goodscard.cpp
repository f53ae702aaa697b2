/*
 * Builds the goods card of an article in a warehouse: its movements in order, with running stock
 * and value, and a levelling row wherever the price changes. Lines are read from nine document
 * tables into one common shape, either for one article (cardLines) or for a whole warehouse
 * (warehouseCardLines). buildCard() works on those lines without touching the database: placed()
 * filters and converts them, cardOrder() sorts them, and a single walk adds levelling rows and
 * running totals. CardOptions decides what a card shows, so screen and levelling runs share the
 * same walk.
 */
#include "lagerko/proc/stock/goodscard.h"

#include "common/data/fieldmap.h"
#include "common/trade/valuation.h"

#include <QSqlQuery>

#include <algorithm>

namespace lagerko {

using namespace trade;

namespace {

struct KindInfo {
    CardKind kind;
    const char16_t *table;
    const char16_t *label;  // as the card shows it, at most 10 characters
    // Chooses between ukolicina and ikolicina and answers the receipts and issues filters. For a
    // transfer, placed() picks the column itself from the two warehouses.
    bool receipt;
    bool valued;  // a loan moves no value on the card
};

// The order must match the values of CardKind, because info() uses the value as an index. The same
// values order the documents of one day, so receipts come before issues and the stock is raised
// before it is drawn on.
constexpr KindInfo kKinds[] = {
    {CardKind::Costing, u"kalkstav", u"Kalkulacij", true, true},
    {CardKind::Transfer, u"mskalkstav", u"Medjusklad", true, true},
    {CardKind::Vrd, u"vrdstav", u"VRD", true, true},
    {CardKind::Lom, u"lomstav", u"LOM", true, true},
    {CardKind::Invoice, u"fakstav", u"Faktura", false, true},
    {CardKind::InternalNote, u"ifakstav", u"Int.otpre.", false, true},
    {CardKind::Loan, u"revstav", u"Int.otprre", false, false},
    {CardKind::Vrk, u"vrkstav", u"VRK", false, true},
    {CardKind::Kalo, u"kalostav", u"KALO", false, true},
};

const KindInfo &info(CardKind k)
{
    return kKinds[int(k)];
}

QString str(const char16_t *s)
{
    return QString::fromUtf16(s);
}

constexpr int kPriceScale = 5;
constexpr int kValueScale = 2;
constexpr int kQuantityScale = 3;

// How a line moves the warehouse's stock, as the stock counts it: +1 a
// receipt, -1 an issue, 0 not at all (the side the valuation table gives
// the line's table in the column naming this warehouse).
int stockSign(const CardLine &l, const QString &magacin)
{
    // The matching entries are summed because a table may have one for each warehouse column. When
    // an issue and a receipt both name this warehouse they cancel to 0.
    int sign = 0;
    for (const trade::LineValuation &v : trade::lineValuations()) {
        if (v.table != info(l.kind).table)
            continue;
        const QString &w = v.warehouse == u"magacinz" ? l.magacinz : l.magacin;
        if (w.trimmed() == magacin)
            sign += v.side == trade::StockSide::Receipt ? 1 : -1;
    }
    return sign;
}

// A line as its card row, before the walk; none when the card does not show it.
struct Placed {
    GoodsCardRow row;
    // Kept beside the row only for cardOrder(): ids are unique within one table, so the kind is
    // needed to tell lines of different tables apart.
    int kind = 0;
    qint64 id = 0;
    bool closing = false;
    bool opening = false;  // the stock before the period, not a movement of it
};

// Applies the card's filters and fills the quantity, price and value of one line. Stock, balance
// and row number stay unset, since they depend on the rows before it. A transfer counts as a
// receipt in the kind filter, even when this warehouse is the sender.
std::optional<Placed> placed(const CardLine &l, const QString &w, const CardOptions &o)
{
    const KindInfo &k = info(l.kind);
    if (o.kinds == CardKinds::Receipts && !k.receipt)
        return std::nullopt;
    if (o.kinds == CardKinds::Issues && k.receipt)
        return std::nullopt;
    const Decimal kolicina = l.kolicina.rounded(kQuantityScale);
    GoodsCardRow r;
    r.datum = l.datum;
    r.dokument = str(k.label);
    r.brdok = l.brdok.trimmed().left(9);
    r.nazdob = l.nazdob.trimmed().left(30);
    if (l.kind == CardKind::Transfer) {
        const bool sends = l.magacin.trimmed() == w;
        const bool receives = o.transfersIn && l.magacinz.trimmed() == w;
        if (!sends && !receives)
            return std::nullopt;
        r.nazdob.clear();
        r.pcena = l.pcena.rounded(kPriceScale);
        // The stock does not change. The row is still shown, with equal quantities on both sides
        // or with none, and its price takes part in the walk.
        if (sends && receives) {
            // both sides of a transfer from W to W
            if (o.transfersOutIssued)
                r.ukolicina = r.ikolicina = kolicina;
        } else if (receives) {
            r.ukolicina = kolicina;
        } else if (o.transfersOutIssued) {
            r.ikolicina = kolicina;
        } else {
            // The sender's goods appear as a negative receipt: 5 pieces sent at 12.00 give
            // ukolicina -5 and duguje -60.00, and the issue side stays empty.
            r.ukolicina = -kolicina;
        }
    } else {
        if (l.magacin.trimmed() != w)
            return std::nullopt;
        // Costings of zero or negative quantity are left out unless the card asks for them, so
        // their prices cause no levelling there.
        if (l.kind == CardKind::Costing && !o.anyCostingQuantity && kolicina <= Decimal())
            return std::nullopt;
        if (k.receipt) {
            r.ukolicina = kolicina;
            r.pcena = l.pcena.rounded(kPriceScale);
        } else {
            r.ikolicina = kolicina;
            // The discount is a percentage and comes off before rounding: a price of 200 with
            // rabat 15 gives 170. Taking the undiscounted price keeps a mere discount from looking
            // like a price change.
            const Decimal price = o.beforeRabat ? l.pcena : l.pcena * (Decimal(1) - l.rabat / Decimal(100));
            r.pcena = price.rounded(kPriceScale);
        }
        if (l.kind == CardKind::Costing)
            r.ncena = l.ncena;
    }
    // A loan skips this step, so it changes the running stock but leaves the balance alone.
    if (k.valued) {
        r.duguje = (r.ukolicina * r.pcena).rounded(kValueScale);
        r.potrazuje = (r.ikolicina * r.pcena).rounded(kValueScale);
    }
    return Placed{r, int(l.kind), l.id};
}

// Makes the row for a change from `previous` to the price of the row `at`, which will follow it.
// From 100 to 110 on receipt 123 it gives pcena 10, nivscen 100, nivncen 110 and number K-123.
// Quantity and value are missing here; buildCard() fills them from the running stock.
GoodsCardRow levellingRow(const GoodsCardRow &at, bool closing, const Decimal &previous)
{
    GoodsCardRow n;
    n.datum = at.datum;
    n.dokument = str(cardtext::levelling);
    n.pravdok = at.brdok;
    if (closing)
        n.brdok = str(cardtext::closingLevelling);
    else
        n.brdok = (at.ukolicina.isZero() ? QStringLiteral("R-") : QStringLiteral("K-")) + at.brdok.trimmed();
    n.brdok = n.brdok.left(9);
    n.pcena = at.pcena - previous;
    n.nivscen = previous;
    n.nivncen = at.pcena;
    n.staje = 2;
    return n;
}

// Orders by date, then kind, then id. An invalid date compares as earlier than a valid one, so
// undated lines lead a card over all dates.
bool cardOrder(const Placed &a, const Placed &b)
{
    if (a.row.datum != b.row.datum)
        return a.row.datum < b.row.datum;
    if (a.kind != b.kind)
        return a.kind < b.kind;
    return a.id < b.id;
}

}  // namespace

QString cardLabel(CardKind kind)
{
    return str(info(kind).label);
}

CardOptions screenCard(CardKinds kinds)
{
    CardOptions o;
    o.kinds = kinds;
    return o;
}

// The opening stock gives the walk a price and a quantity to start from, so a change at the first
// document of the period is noticed. The closing row depends on the warehouse having a selling
// price for the article.
CardOptions levellingCard()
{
    CardOptions o;
    o.closing = CardOptions::Closing::WithStockRow;
    o.openingStock = true;
    return o;
}

// With allDates set buildCard() ignores the request's period, so there is no opening row either.
// Outgoing transfers go to the issue side and issues use the price before discount.
CardOptions regenerationCard()
{
    CardOptions o;
    o.allDates = true;
    o.transfersOutIssued = true;
    o.beforeRabat = true;
    o.anyCostingQuantity = true;
    o.closing = CardOptions::Closing::None;
    return o;
}

// Needs no particular order in `lines`, but expects them to belong to one article. With
// openingStock set they must reach back before the period, or the opening quantity is too small.
GoodsCard buildCard(const QList<CardLine> &lines, const CardRequest &request)
{
    const CardOptions &o = request.options;
    const QString w = request.magacin.trimmed();
    const bool period = !o.allDates;

    std::vector<Placed> rows;
    std::vector<Placed> before;  // card rows before the period
    Decimal opening;             // the stock on the day before the period
    for (const CardLine &l : lines) {
        // An undated line can't be placed before or inside a period, so only a card over all dates
        // takes it.
        if (!l.datum.isValid() && period)
            continue;
        if (period && l.datum > request.do_)
            continue;
        if (period && l.datum < request.od) {
            if (!o.openingStock)
                continue;
            // Every earlier line counts towards the opening quantity, including those that
            // placed() would hide, because the stock does not depend on what the card shows. The
            // rows in `before` serve only to find the last known price.
            opening += Decimal(stockSign(l, w)) * l.kolicina.rounded(kQuantityScale);
            if (std::optional<Placed> p = placed(l, w, o))
                before.push_back(*p);
            continue;
        }
        if (std::optional<Placed> p = placed(l, w, o))
            rows.push_back(*p);
    }
    std::stable_sort(rows.begin(), rows.end(), cardOrder);

    std::vector<Placed> card;
    if (o.openingStock && period && !before.empty()) {
        // The maximum under the card's own order is the last row before the period, so the earlier
        // rows need no sorting.
        const Placed last = *std::max_element(before.begin(), before.end(), cardOrder);
        Placed open;
        open.row.datum = request.od.addDays(-1);
        open.row.dokument = QStringLiteral("Poc.stanje");
        open.row.brdok = QStringLiteral("POCETNO");
        open.row.ukolicina = opening;
        open.row.pcena = last.row.pcena;
        open.row.duguje = (opening * open.row.pcena).rounded(kValueScale);
        open.opening = true;
        card.push_back(open);
    }
    card.insert(card.end(), rows.begin(), rows.end());
    // The closing row moves no goods; it brings the current selling price into the walk, so a
    // difference from the last document price ends in a levelling. With Always and no known price
    // it uses 0, while WithStockRow leaves the row out.
    const bool closing = period && (o.closing == CardOptions::Closing::Always ||
                                    (o.closing == CardOptions::Closing::WithStockRow && request.procen.has_value()));
    if (closing) {
        Placed c;
        c.row.datum = request.do_;
        c.row.dokument = QStringLiteral("Stanje");
        c.row.brdok = str(cardtext::closing);
        c.row.pcena = request.procen.value_or(Decimal()).rounded(kPriceScale);
        c.closing = true;
        card.push_back(c);
    }

    // The price walk and the running walk in one pass.
    GoodsCard out;
    // Traced with a receipt of 10 at 100, then an issue of 2 at 110: the receipt gives stock 10
    // and balance 1000. A levelling row adds 10 x 10 = 100, making 1100, and the issue takes 220.
    // That leaves 8 pieces worth 880, which is 8 x 110.
    Decimal previous;
    Decimal s, b, d, c;
    int rb = 0;
    const auto add = [&](GoodsCardRow r, bool opening) {
        // A levelling revalues the stock on hand without moving it, so it touches neither `s` nor
        // the received and issued totals. With no stock the row still appears, at quantity and
        // value 0.
        if (r.levelling()) {
            r.ukolicina = s;
            r.duguje = (s * r.pcena).rounded(kValueScale);
        } else if (opening) {
            // The opening quantity sets the stock and is kept out of ulaz and izlaz, which count
            // movements of the period. Its value does enter duguje and the balance.
            s = r.ukolicina;
        } else {
            s += r.ukolicina - r.ikolicina;
            out.ulaz += r.ukolicina;
            out.izlaz += r.ikolicina;
        }
        b += r.duguje - r.potrazuje;
        d += r.duguje;
        c += r.potrazuje;
        r.stanje = s;
        r.saldo = b;
        r.rb = ++rb;
        out.rows.append(std::move(r));
    };
    for (size_t i = 0; i < card.size(); ++i) {
        const GoodsCardRow &r = card[i].row;
        // Row 0 has no earlier price to compare with. Exact comparison works because the prices
        // were already rounded to five places. The levelling goes in before the row that caused
        // it, so it revalues the stock as it was before that movement.
        if (i > 0 && r.pcena != previous)
            add(levellingRow(r, card[i].closing, previous), false);
        previous = r.pcena;
        add(r, card[i].opening);
    }
    out.stanje = s;
    out.duguje = d;
    out.potrazuje = c;
    out.saldo = b;
    return out;
}

namespace {

// The statement reading one line table's lines for a card, with the
// partner's name; `where` on the line (aliased l).
QString linesQuery(const data::Database &db, const KindInfo &k, const QString &where, bool partners)
{
    const data::Table &t = db.schema().at(str(k.table));
    // Columns a table lacks are selected as NULL, so all nine tables return the same set of
    // columns and readLines() needs no special cases.
    const auto column = [&t](const char16_t *name) {
        const QString n = str(name);
        return t.field(n) ? QStringLiteral("l.") + n : QStringLiteral("NULL");
    };
    // A subquery limited to one row is used instead of a join, so duplicate partner rows can't
    // repeat a line and a missing partner doesn't lose it.
    const QString partner = partners && t.field(QStringLiteral("kupdob"))
                                ? QStringLiteral("(SELECT p.naziv FROM kupdob p WHERE p.kupdob = l.kupdob AND l.kupdob <> '' "
                                                 "ORDER BY p.kupdob, p.id LIMIT 1)")
                                : QStringLiteral("NULL");
    QString sql = QStringLiteral("SELECT l.id, l.sifrob, l.magacin, %1 AS magacinz, l.brdok, %2 AS nazdob, l.datum, l.kolicina, "
                                 "%3 AS pcena, %4 AS ncena, %5 AS rabat FROM %6 l WHERE %7")
                      .arg(column(u"magacinz"), partner, column(u"pcena"), column(u"ncena"), column(u"rabat"), str(k.table),
                           where);
    return sql;
}

// The lines of one table; `holdsOn` is the day of the loan rule.
void readLines(const data::Database &db, const KindInfo &k, const QString &where, QVariantList binds, const QDate &holdsOn,
               const std::function<void(CardLine &&)> &take, bool partners = true)
{
    QString sql = linesQuery(db, k, where, partners);
    // a loan an internal note took over by that day holds no stock
    if (const QString holds = trade::holdsStockOn(str(k.table), QStringLiteral("l"), QStringLiteral("?")); !holds.isEmpty()) {
        // The condition goes at the end of the statement because its value is appended after the
        // caller's; positional marks and values must keep the same order. Without an end date the
        // loan rule is judged as of today.
        sql += QStringLiteral(" AND ") + holds;
        binds << (holdsOn.isValid() ? holdsOn : QDate::currentDate());
    }
    QSqlQuery q = db.exec(sql, binds);
    const std::vector<int> at = data::columnIndexes(
        q, {QStringLiteral("id"), QStringLiteral("sifrob"), QStringLiteral("magacin"), QStringLiteral("magacinz"),
            QStringLiteral("brdok"), QStringLiteral("nazdob"), QStringLiteral("datum"), QStringLiteral("kolicina"),
            QStringLiteral("pcena"), QStringLiteral("ncena"), QStringLiteral("rabat")});
    using namespace data::fieldvalue;
    while (q.next()) {
        CardLine l;
        l.kind = k.kind;
        l.id = q.value(at[0]).toLongLong();
        l.sifrob = text(q.value(at[1])).trimmed();
        l.magacin = text(q.value(at[2])).trimmed();
        l.magacinz = text(q.value(at[3])).trimmed();
        l.brdok = text(q.value(at[4])).trimmed();
        l.nazdob = text(q.value(at[5])).trimmed();
        l.datum = date(q.value(at[6]));
        l.kolicina = decimal(q.value(at[7]), kQuantityScale);
        // Prices and discount are rounded later, in placed(), after the discount has been taken
        // off.
        l.pcena = decimal(q.value(at[8]), -1);
        l.ncena = decimal(q.value(at[9]), -1);
        l.rabat = decimal(q.value(at[10]), -1);
        take(std::move(l));
    }
}

// The date condition of a read from `from` to `to` (each left open when
// invalid), its values appended to `binds`.
QString dates(const QDate &from, const QDate &to, QVariantList &binds)
{
    QString where;
    if (from.isValid()) {
        where += QStringLiteral(" AND l.datum >= ?");
        binds << from;
    }
    if (to.isValid()) {
        where += QStringLiteral(" AND l.datum <= ?");
        binds << to;
    }
    return where;
}

}  // namespace

QList<CardLine> cardLines(const data::Database &db, const QString &magacin, const QString &sifrob, const QDate &from,
                          const QDate &to)
{
    QList<CardLine> out;
    const QString w = magacin.trimmed();
    for (const KindInfo &k : kKinds) {
        QVariantList binds{sifrob.trimmed(), w};
        // Either side of a transfer may name the warehouse. A single OR condition returns a
        // transfer from the warehouse to itself once, where two separate reads would give it
        // twice.
        QString where = k.kind == CardKind::Transfer ? QStringLiteral("l.sifrob = ? AND (l.magacin = ? OR l.magacinz = ?)")
                                                     : QStringLiteral("l.sifrob = ? AND l.magacin = ?");
        // Belongs to the second warehouse mark, so it must be added before dates() appends its
        // values.
        if (k.kind == CardKind::Transfer)
            binds << w;
        where += dates(from, to, binds);
        readLines(db, k, where, binds, to, [&out](CardLine &&l) { out.append(std::move(l)); });
    }
    return out;
}

// Groups the lines of the whole warehouse by article, so a run over many articles needs ten reads
// in total: one per table and a second for transfers. Partner names are not looked up, and nazdob
// stays empty.
QHash<QString, QList<CardLine>> warehouseCardLines(const data::Database &db, const QString &magacin, const QDate &from,
                                                   const QDate &to)
{
    QHash<QString, QList<CardLine>> out;
    const QString w = magacin.trimmed();
    const auto take = [&out](CardLine &&l) { out[l.sifrob].append(std::move(l)); };
    for (const KindInfo &k : kKinds) {
        QVariantList binds{w};
        // dates() also extends `binds`, so this text has to be built before the values are handed
        // to readLines().
        const QString where = QStringLiteral("l.magacin = ?") + dates(from, to, binds);
        readLines(db, k, where, binds, to, take, false);
        if (k.kind == CardKind::Transfer) {
            // into the warehouse, through its own index; one from W to W is read once
            QVariantList in{w, w};
            const QString into = QStringLiteral("l.magacinz = ? AND l.magacin <> ?") + dates(from, to, in);
            readLines(db, k, into, in, to, take, false);
        }
    }
    return out;
}

QHash<QString, Decimal> warehousePrices(const data::Database &db, const QString &magacin)
{
    QHash<QString, Decimal> out;
    QSqlQuery q = db.exec(QStringLiteral("SELECT sifra, procen FROM zalihe WHERE magacin = ? ORDER BY %1")
                              .arg(db.orderBy(u"zalihe", u"zalihe")),
                          {magacin.trimmed()});
    while (q.next()) {
        const QString sifra = data::fieldvalue::text(q.value(0)).trimmed();
        // The first row of an article wins. goodsCard() takes the first row under the same
        // ordering, so both ways of building a card use the same price when an article has several
        // stock rows.
        if (!out.contains(sifra))
            out.insert(sifra, data::fieldvalue::decimal(q.value(1), kPriceScale));
    }
    return out;
}

GoodsCard goodsCard(const data::Database &db, const QString &magacin, const QString &sifrob, const QDate &od, const QDate &do_,
               const CardOptions &options)
{
    CardRequest r{magacin, od, do_, options, std::nullopt};
    // The opening stock is summed from all earlier movements, so the read can't begin at `od` when
    // the card wants it.
    const bool fromStart = options.allDates || options.openingStock;
    const QList<CardLine> lines =
        cardLines(db, magacin, sifrob, fromStart ? QDate() : od, options.allDates ? QDate() : do_);
    const QVariant procen = db.scalar(QStringLiteral("SELECT procen FROM zalihe WHERE magacin = ? AND sifra = ? ORDER BY %1 LIMIT 1")
                                          .arg(db.orderBy(u"zalihe", u"zalihe")),
                                      {magacin.trimmed(), sifrob.trimmed()});
    // An article without a stock row leaves procen unset, which buildCard() treats differently
    // from a price of 0.
    if (procen.isValid())
        r.procen = data::fieldvalue::decimal(procen, kPriceScale);
    return buildCard(lines, r);
}

// Exports the rows under the field names the forms use. The card's totals are not included, but
// the last row's stanje and saldo equal its final stock and balance.
QList<QVariantMap> cardRows(const GoodsCard &card)
{
    QList<QVariantMap> out;
    out.reserve(card.rows.size());
    using data::fieldvalue::decimalValue;
    for (const GoodsCardRow &r : card.rows)
        out.append(QVariantMap{
            {QStringLiteral("rb"), r.rb},
            {QStringLiteral("datum"), r.datum},
            {QStringLiteral("nazdob"), r.nazdob},
            {QStringLiteral("dokument"), r.dokument},
            {QStringLiteral("brdok"), r.brdok},
            {QStringLiteral("pravdok"), r.pravdok},
            {QStringLiteral("ukolicina"), decimalValue(r.ukolicina)},
            {QStringLiteral("ikolicina"), decimalValue(r.ikolicina)},
            {QStringLiteral("pcena"), decimalValue(r.pcena)},
            {QStringLiteral("ncena"), decimalValue(r.ncena)},
            {QStringLiteral("duguje"), decimalValue(r.duguje)},
            {QStringLiteral("potrazuje"), decimalValue(r.potrazuje)},
            {QStringLiteral("stanje"), decimalValue(r.stanje)},
            {QStringLiteral("saldo"), decimalValue(r.saldo)},
            {QStringLiteral("staje"), r.staje},
            {QStringLiteral("nivscen"), decimalValue(r.nivscen)},
            {QStringLiteral("nivncen"), decimalValue(r.nivncen)},
        });
    return out;
}

}  // namespace lagerko
