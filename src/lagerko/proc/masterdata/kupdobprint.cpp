/*
 * Reads the partner register for printing, with one map per row keyed by field name. The SELECT
 * and the reading loop are built from the same two lists, so a field added to either reaches both.
 */
#include "lagerko/proc/masterdata/kupdobprint.h"

#include "common/core/decimal.h"
#include "common/core/texts.h"

namespace lagerko {

QList<QVariantMap> kupdobPrintRows(const data::Database &db, const QString &tag)
{
    static const QStringList texts{QStringLiteral("kupdob"), QStringLiteral("naziv"), QStringLiteral("naziv1"),
                                   QStringLiteral("adresa"), QStringLiteral("ptt"),   QStringLiteral("mesto"),
                                   QStringLiteral("tel1"),   QStringLiteral("pib"),   QStringLiteral("pdv")};
    static const QStringList numbers{QStringLiteral("rangk"), QStringLiteral("koef")};
    QSqlQuery q = db.exec(QStringLiteral("SELECT %1, %2 FROM kupdob ORDER BY %3")
                              .arg(texts.join(QStringLiteral(", ")), numbers.join(QStringLiteral(", ")),
                                   db.orderBy(u"kupdob", tag)));
    QList<QVariantMap> rows;
    while (q.next()) {
        QVariantMap row;
        // Runs on through both lists without a reset, matching the order of the SELECT: the nine
        // texts take columns 0 to 8, rangk is 9 and koef 10. Adding a text moves the numbers by
        // itself.
        int column = 0;
        for (const QString &field : texts)
            row.insert(field, core::trimmedRight(q.value(column++).toString()));
        for (const QString &field : numbers)
            row.insert(field, QVariant::fromValue(core::Decimal::fromVariant(q.value(column++))));
        rows << row;
    }
    return rows;
}

}  // namespace lagerko
