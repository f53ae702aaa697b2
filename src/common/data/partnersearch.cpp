/*
 * Finds one partner by a piece of its name with a single SELECT, whose condition gains a clause
 * when the name found last is given.
 */
#include "common/data/partnersearch.h"

#include <QSqlQuery>

namespace data {

std::optional<NadjenKomitent> traziKomitentaPoNazivu(Database &db, const QString &text, const std::optional<QString> &after)
{
    const QString needle = text.trimmed();
    if (needle.isEmpty())
        return std::nullopt;
    const QString combined = QStringLiteral("(TRIM(naziv) || TRIM(naziv1))");
    // Contains, letter case counting, on both engines: taking the text out changes the name.
    QString where = QStringLiteral("REPLACE(%1, ?, '') <> %1").arg(combined);
    // One bind serves the REPLACE: taking DOO out of ANA DOO leaves a different text, so the row
    // matches; taking out XYZ changes nothing and the row drops out.
    QVariantList binds{needle};
    if (after) {
        where += QStringLiteral(" AND %1 > ?").arg(combined);
        binds << *after;
    }
    QSqlQuery q = db.exec(QStringLiteral("SELECT id, kupdob, %1 AS imena FROM kupdob WHERE %2 ORDER BY %3 LIMIT 1")
                              .arg(combined, where, db.orderBy(u"kupdob", u"naziv")),
                          binds);
    if (!q.next())
        return std::nullopt;
    return NadjenKomitent{q.value(QStringLiteral("id")).toLongLong(), q.value(QStringLiteral("kupdob")).toString(),
                          q.value(QStringLiteral("imena")).toString()};
}

}  // namespace data
