/*
 * Works out the values of invoice lines, sums them into document totals, and moves the lines
 * between the database and InvoiceLine. goodsLine turns the boxes' input into a line with the help
 * of finalPrice, marginPercent and lineNet. lineTotals later takes the net amounts from the same
 * lineNet, through goodsAmounts, so a line and its document follow one rule about typed prices.
 * Reading and inserting share the field table kLine. No state is kept between calls, and the
 * caller fills in a line's brdok and magacin before inserting it.
 */
#include "common/trade/invoicelines.h"

#include "common/data/fieldmap.h"
#include "common/trade/vat.h"

#include <QSqlQuery>

namespace trade {
namespace {

const Decimal kHundred(100);

// A line's members by the fields of fakstav, ifakstav and revstav; the
// article's name and unit come from roba (rnaziv, rjm).
const data::FieldMap<InvoiceLine> kLine{
    {QStringLiteral("brdok"), &InvoiceLine::brdok},
    {QStringLiteral("magacin"), &InvoiceLine::magacin},
    {QStringLiteral("sifrob"), &InvoiceLine::sifrob},
    {QStringLiteral("rnaziv"), &InvoiceLine::naziv},
    {QStringLiteral("rjm"), &InvoiceLine::jm},
    {QStringLiteral("datum"), &InvoiceLine::datum},
    {QStringLiteral("kupdob"), &InvoiceLine::kupdob},
    {QStringLiteral("kolicina"), &InvoiceLine::kolicina, linescale::kolicina},
    {QStringLiteral("ncena"), &InvoiceLine::ncena, linescale::price},
    {QStringLiteral("npcena"), &InvoiceLine::npcena, linescale::price},
    {QStringLiteral("pcena"), &InvoiceLine::pcena, linescale::price},
    {QStringLiteral("rabat"), &InvoiceLine::rabat, linescale::percent},
    {QStringLiteral("marza"), &InvoiceLine::marza, linescale::percent},
    {QStringLiteral("tarifa"), &InvoiceLine::tarifa},
    {QStringLiteral("stopa"), &InvoiceLine::stopa, linescale::percent},
    {QStringLiteral("porez"), &InvoiceLine::porez, linescale::amount},
    {QStringLiteral("cenasapor"), &InvoiceLine::cenasapor, linescale::price},
    {QStringLiteral("pvrednost"), &InvoiceLine::pvrednost, linescale::price},
    {QStringLiteral("euro"), &InvoiceLine::euro, 2},
    {QStringLiteral("obrpor"), &InvoiceLine::obrpor},
    {QStringLiteral("razduz"), &InvoiceLine::razduz},
    {QStringLiteral("zavtros"), &InvoiceLine::zavtros, linescale::price},
};

}  // namespace

bool lowerVatRate(Decimal stopa)
{
    return vatClass(stopa) == VatClass::Lower;
}

bool higherVatRate(Decimal stopa)
{
    return vatClass(stopa) == VatClass::Higher;
}

Decimal discounted(Decimal pcena, Decimal rabat)
{
    // Left unrounded, so callers round once at the end: 100 with a rabat of 10 gives 90.
    return pcena * (Decimal(1) - rabat / kHundred);
}

Decimal marginPercent(Decimal price, Decimal ncena)
{
    // Also keeps the division below from meeting a zero; otherwise a price of 90 over a purchase
    // price of 60 gives 50.
    if (ncena <= Decimal())
        return kHundred;
    return (price / ncena - Decimal(1)) * kHundred;
}

bool showsPurchasePrices(int prio)
{
    return prio >= 10;
}

Decimal finalPrice(Decimal pcena, Decimal rabat, Decimal stopa, bool vat)
{
    const Decimal net = discounted(pcena, rabat);
    // With a net of 90 and a stopa of 20 this is 90 x 120 / 100 = 108; the result is not rounded
    // here.
    return vat ? net * (kHundred + stopa) / kHundred : net;
}

std::optional<InvoiceLine> goodsLine(const LineInput &in, bool vat)
{
    InvoiceLine l;
    // The inputs are rounded before anything is derived from them, so the derived values can be
    // worked out again from the stored columns. lineNet depends on this when it compares final
    // prices.
    l.kolicina = in.kolicina.rounded(linescale::kolicina);
    l.pcena = in.pcena.rounded(linescale::price);
    l.rabat = in.rabat.rounded(linescale::percent);
    l.stopa = in.stopa.rounded(linescale::percent);
    l.ncena = in.ncena.rounded(linescale::price);
    l.npcena = in.npcena.rounded(linescale::price);
    l.cenasapor = (in.cenasapor ? *in.cenasapor : finalPrice(l.pcena, l.rabat, l.stopa, vat)).rounded(linescale::price);
    // Tested after rounding: a quantity of 0.0004 has become 0 at three decimals and writes no
    // line. A negative quantity passes.
    if (in.sifrob.trimmed().isEmpty() || l.kolicina.isZero() || l.cenasapor.isZero())
        return std::nullopt;
    l.sifrob = in.sifrob;
    l.naziv = in.naziv;
    l.jm = in.jm;
    l.tarifa = in.tarifa;
    const Decimal net = discounted(l.pcena, l.rabat);
    l.marza = marginPercent(net, l.ncena).rounded(linescale::percent);
    // lineNet reads cenasapor, so that must be set by now. For 3 pieces at a discounted 90 and a
    // stopa of 20 the VAT is 270 x 20 / 100 = 54; a typed final price changes the net, and the VAT
    // with it.
    l.porez = vat ? (lineNet(l, vat) * l.stopa / kHundred).rounded(linescale::amount) : Decimal();
    l.pvrednost = (l.kolicina * l.cenasapor).rounded(linescale::price);
    return l;
}

Decimal lineNet(const InvoiceLine &l, bool vat, bool typedHolds)
{
    // A typed price is recognised by differing from the one worked out, which is rounded to the
    // scale cenasapor is stored at; unrounded, an ordinary line could look typed. A cenasapor of 0
    // counts as not filled in.
    if (!typedHolds || l.cenasapor.isZero() || l.cenasapor == finalPrice(l.pcena, l.rabat, l.stopa, vat).rounded(linescale::price))
        return l.kolicina * discounted(l.pcena, l.rabat);
    // A final price typed over the one worked out holds, with the VAT it contains.
    const Decimal gross = l.kolicina * l.cenasapor;
    // Takes the VAT out of the typed price: 3 pieces at 120 with a stopa of 20 are 360 gross, and
    // 360 x 100 / 120 = 300 net.
    return vat ? gross * kHundred / (kHundred + l.stopa) : gross;
}

DocumentAmounts goodsAmounts(const QList<InvoiceLine> &lines, bool vat, bool typedHolds)
{
    DocumentAmountsBuilder b;
    for (const InvoiceLine &l : lines)
        b.add(lineNet(l, vat, typedHolds), l.stopa);
    return b.result(vat, AmountRounding::PerLine);
}

QVariantMap LineTotals::headerColumns(QVariantMap values) const
{
    // Replaces entries of the same name already in `values`, which is the function's own copy; the
    // caller must use the returned map.
    values.insert(QVariantMap{{QStringLiteral("nvred"), nabavna.toVariant(2)},
                              {QStringLiteral("marza"), marza.toVariant(2)},
                              {QStringLiteral("rabat"), rabat.toVariant(2)},
                              {QStringLiteral("pvred"), prodajna.toVariant(2)}});
    return amounts.columns(values);
}

LineTotals lineTotals(const QList<InvoiceLine> &lines, bool vat)
{
    Decimal nabavna, rabat;
    for (const InvoiceLine &l : lines) {
        // Both sums run unrounded and are rounded once after the loop, so rounding differences of
        // single lines do not add up.
        nabavna += l.kolicina * l.ncena;
        rabat += l.kolicina * l.pcena * l.rabat / kHundred;
    }
    LineTotals t;
    t.amounts = goodsAmounts(lines, vat);
    t.nabavna = nabavna.rounded(linescale::amount);
    t.rabat = rabat.rounded(linescale::amount);
    t.prodajna = t.amounts.iznos;
    t.porez = t.amounts.porez;
    // Taken from the rounded totals, so nabavna, porez and marza add up to prodajna exactly: 324 -
    // 54 - 180 = 90.
    t.marza = t.prodajna - t.porez - t.nabavna;
    return t;
}

void renumber(QList<InvoiceLine> &lines)
{
    int rb = 0;
    for (InvoiceLine &l : lines)
        l.rb = ++rb;
}

Decimal availableForLine(Decimal onHand, Decimal earlier)
{
    // With 5 on hand and 3 already issued by the line being rewritten, 8 are available to it. For
    // a new line or a changed article, `earlier` has to be 0.
    return onHand + earlier;
}

bool enoughStock(Decimal kolicina, Decimal available)
{
    // A quantity equal to the stock passes and may empty it.
    return kolicina <= available;
}

QString shortageText()
{
    return QStringLiteral("Nema dovoljno robe na lageru!");
}


QList<InvoiceLine> readInvoiceLines(const data::Database &db, const QString &table, const QString &where,
                                    const QVariantList &binds, const QString &tag)
{
    // Subqueries limited to one row keep each line single even when roba holds its code twice, and
    // keep a line whose article is gone. `where` goes into the statement as SQL text, so its
    // values belong in `binds`, in the order of its placeholders.
    return kLine.all(db.exec(QStringLiteral("SELECT l.*, (SELECT naziv FROM roba WHERE sifrob = l.sifrob ORDER BY id LIMIT 1) AS rnaziv, "
                                            "(SELECT jm FROM roba WHERE sifrob = l.sifrob ORDER BY id LIMIT 1) AS rjm "
                                            "FROM %1 l WHERE %2 ORDER BY %3")
                                 .arg(data::quoted(table), where, db.orderBy(table, tag)),
                             binds),
                     &InvoiceLine::rb);
}

void insertInvoiceLines(const data::Database &db, const QString &table, const QList<InvoiceLine> &lines,
                        const QDate &datum, const QString &kupdob, const QString &radnik, const QString &razduz)
{
    // Works on a copy of each line, so the caller's list keeps its own date, customer and stock
    // flag.
    for (InvoiceLine l : lines) {
        l.datum = datum;
        l.kupdob = kupdob;
        l.razduz = razduz;
        QVariantMap row = kLine.bound(db, table, l);
        row.remove(QStringLiteral("zavtros"));  // the lines' own, not the entry's
        // InvoiceLine has no member for radnik, so it is added to the row by hand.
        row.insert(QStringLiteral("radnik"), radnik);
        data::insertRow(db, table, row);
    }
}

QList<StockKey> stockKeys(const QList<InvoiceLine> &lines)
{
    // One key for each line, in line order; an article on two lines appears twice.
    QList<StockKey> keys;
    for (const InvoiceLine &l : lines)
        keys.append({l.magacin, l.sifrob});
    return keys;
}

}  // namespace trade
