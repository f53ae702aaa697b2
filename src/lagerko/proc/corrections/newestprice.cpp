/*
 * Chooses between an article's newest costing line and its newest transfer line. Both tables go
 * through one query, and the two dates then decide; the prices returned come as a pair from a
 * single line.
 */
#include "lagerko/proc/corrections/newestprice.h"

#include "common/data/fieldmap.h"

#include <QSqlQuery>

namespace lagerko {
namespace {

struct Newest {
    QDate datum;
    core::Decimal ncena, pcena;
};

std::optional<Newest> newestLine(const data::Database &db, const QString &table, const QString &sifrob)
{
    static const data::FieldMap<Newest> kFields{{QStringLiteral("datum"), &Newest::datum},
                                                {QStringLiteral("ncena"), &Newest::ncena, 5},
                                                {QStringLiteral("pcena"), &Newest::pcena, 5}};
    // No dates are compared here: the newest line is the one the table's sifrob1 order puts first.
    return kFields.first(db,
                         QStringLiteral("SELECT datum, ncena, pcena FROM %1 WHERE sifrob = ? ORDER BY %2 LIMIT 1")
                             .arg(table, db.orderBy(table, u"sifrob1")),
                         {sifrob.trimmed()});
}

}  // namespace

PurchasePrice newestPurchasePrice(const data::Database &db, const QString &sifrob)
{
    const std::optional<Newest> costing = newestLine(db, QStringLiteral("kalkstav"), sifrob);
    const std::optional<Newest> transfer = newestLine(db, QStringLiteral("mskalkstav"), sifrob);
    const QDate reference = costing ? costing->datum : QDate();
    // a transfer on the costing's own date does not win; any wins over no costing
    if (transfer && (!costing || (transfer->datum.isValid() && (!reference.isValid() || transfer->datum > reference))))
        return {transfer->ncena, transfer->pcena};
    if (costing)
        return {costing->ncena, costing->pcena};
    return {};
}

}  // namespace lagerko
