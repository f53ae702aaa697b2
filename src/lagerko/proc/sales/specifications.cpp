/*
 * Builds the period lists of invoices, one row per document, from a header table and its line
 * table. Each public function describes its tables, its filter and its arithmetic in a Source and
 * passes it to build, which reads the documents, fills the rows and sums the totals; withWarehouse
 * then notes the warehouse asked for. Amounts are rounded per document before they are summed, so
 * the totals agree with the printed rows.
 */
#include "lagerko/proc/sales/specifications.h"

#include "lagerko/proc/documents/perioddocuments.h"
#include "common/trade/invoicelines.h"

#include <functional>

namespace lagerko {
namespace {

const Decimal kHundred(100);

// What one specification reads, and how it works out a document's amounts.
struct Source {
    // Holds only the caller's extra filter at first; build puts the period in front of it.
    PeriodSource read;
    QString nameField;  // naziv or opis
    // The two amounts of a document from its lines, unrounded.
    std::function<std::pair<Decimal, Decimal>(const QList<PeriodLine> &)> amounts;
    // The row's value from the two rounded amounts.
    std::function<Decimal(Decimal, Decimal)> value;
};

// A missing date or a period that runs backwards gives no rows and zero totals, without a query;
// the dates asked for are still kept for the print.
Specification build(const data::Database &db, Source src, const QDate &od, const QDate &doDatuma)
{
    Specification spec;
    spec.oddat = od;
    spec.dodat = doDatuma;
    if (!od.isValid() || !doDatuma.isValid() || od > doDatuma)
        return spec;
    // The period comes first in the text, so its two dates must also come first in the binds. That
    // is why the callers' filters begin with " AND".
    src.read.where = QStringLiteral("%1 >= ? AND %1 <= ?").arg(headerDate(db)) + src.read.where;
    src.read.binds = QVariantList{od, doDatuma} + src.read.binds;
    for (const PeriodDocument &d : periodDocuments(db, src.read)) {
        // A document flagged as stored takes its amounts from its header fields; for others the
        // source's function works them out from the lines.
        const auto [first, second] = d.stored ? std::pair{d.osnovica, d.porez} : src.amounts(d.lines);
        // Rounding here, before adding, keeps rows and totals in step: two documents of 10.004
        // show 10.00 each and total 20.00, where summing first would give 20.01.
        const Decimal a = first.rounded(2);
        const Decimal b = second.rounded(2);
        // A stored document shows its own pvred, which need not equal the base and VAT beside it
        // added together.
        const Decimal value = d.stored ? d.pvred.rounded(2) : src.value(a, b);
        spec.rows.append({{QStringLiteral("datum"), d.datum},
                          {QStringLiteral("brdok"), d.brdok},
                          {QStringLiteral("kupdob"), d.kupdob},
                          {src.nameField, d.naziv},
                          {QStringLiteral("ncena"), QVariant::fromValue(a)},
                          {QStringLiteral("porez"), QVariant::fromValue(b)},
                          {QStringLiteral("pvrednost"), QVariant::fromValue(value)}});
        spec.osnovica += a;
        spec.porez += b;
        spec.vrednost += value;
    }
    return spec;
}

// Net base and its VAT at each line's rate.
std::pair<Decimal, Decimal> netAndVat(const QList<PeriodLine> &lines)
{
    Decimal net, vat;
    for (const PeriodLine &l : lines) {
        // With quantity 3, price 100, discount 10 and rate 20, the line adds 270 to the net and 54
        // to the VAT. Nothing is rounded here, since build rounds the document's sums.
        const Decimal n = l.kolicina * trade::discounted(l.pcena, l.rabat);
        net += n;
        vat += n * l.stopa / kHundred;
    }
    return {net, vat};
}

Specification withWarehouse(const QString &magacin, Specification spec)
{
    // Set after build, so an empty period carries its warehouse too.
    spec.magacin = magacin.trimmed();
    return spec;
}

Decimal added(Decimal a, Decimal b)
{
    return a + b;
}

}  // namespace

QVariantMap Specification::printValues() const
{
    return {{QStringLiteral("oddat"), oddat},
            {QStringLiteral("dodat"), dodat},
            {QStringLiteral("magacin"), magacin},
            {QStringLiteral("sosn"), QVariant::fromValue(osnovica.rounded(2))},
            {QStringLiteral("spdv"), QVariant::fromValue(porez.rounded(2))},
            {QStringLiteral("svre"), QVariant::fromValue(vrednost.rounded(2))}};
}

Specification specfak(const data::Database &db, const QString &magacin, const QDate &od, const QDate &doDatuma)
{
    return withWarehouse(magacin, build(db,
                 {{.headers = QStringLiteral("zagfak"), .lines = QStringLiteral("fakstav"), .where = QStringLiteral(" AND h.magacin = ?"),
                   .binds = {magacin.trimmed()}, .storedAmounts = true},
                  QStringLiteral("naziv"), netAndVat, added},
                 od, doDatuma));
}

Specification netAndVatSpecification(const data::Database &db, const QString &headers, const QString &lines,
                                     const QString &magacin, const QDate &od, const QDate &doDatuma)
{
    return withWarehouse(magacin, build(db,
                 {{.headers = headers, .lines = lines, .where = QStringLiteral(" AND h.magacin = ?"), .binds = {magacin.trimmed()}},
                  QStringLiteral("naziv"), netAndVat, added},
                 od, doDatuma));
}

Specification specfako(const data::Database &db, const QString &magacin, const QDate &od, const QDate &doDatuma)
{
    // Service lines carry no discount, so no rabat column is named and the net is plain quantity
    // times price.
    return withWarehouse(magacin, build(db,
                 {{.headers = QStringLiteral("zagofak"), .lines = QStringLiteral("fakostav"), .where = QStringLiteral(" AND h.magacin = ?"),
                   .binds = {magacin.trimmed()}, .rabat = {}, .storedAmounts = true},
                  QStringLiteral("opis"), netAndVat, added},
                 od, doDatuma));
}

Specification specifak(const data::Database &db, const QString &magacin, const QString &kupdob, const QDate &od,
                       const QDate &doDatuma)
{
    // Each text compares over its own length: "01" also takes "011".
    QVariantList binds;
    // Each call adds its values to binds as it returns its condition, so the warehouse must stay
    // ahead of the partner in both.
    QString filter = beginsWith(QStringLiteral("magacin"), magacin.trimmed(), binds);
    filter += beginsWith(QStringLiteral("kupdob"), kupdob.trimmed(), binds);
    // The second amount is the discount, and build puts it under porez in the rows and totals.
    // Quantity 2 at price 50 with discount 10 gives 100 and 10, and the row's value is 90.
    const auto grossAndDiscount = [](const QList<PeriodLine> &lines) {
        Decimal gross, discount;
        for (const PeriodLine &l : lines) {
            gross += l.kolicina * l.pcena;
            discount += l.kolicina * l.pcena * l.rabat / kHundred;
        }
        return std::pair{gross, discount};
    };
    return withWarehouse(magacin, build(db,
                 {{.headers = QStringLiteral("zagifak"), .lines = QStringLiteral("ifakstav"), .where = filter, .binds = binds},
                  QStringLiteral("naziv"), grossAndDiscount, [](Decimal a, Decimal b) { return a - b; }},
                 od, doDatuma));
}

}  // namespace lagerko
