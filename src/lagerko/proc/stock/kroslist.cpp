/*
 * Lists cross-reference rows by the beginning of one of their two numbers, compared as an exact
 * prefix.
 */
#include "lagerko/proc/stock/kroslist.h"

#include "common/core/texts.h"
#include "common/data/fieldmap.h"

#include <QSqlQuery>

namespace lagerko {

QList<QVariantMap> kroslist(const data::Database &db, KrosBroj po, const QString &text)
{
    // Only trailing blanks go; a leading blank stays part of the prefix.
    const QString prefix = core::trimmedRight(text);
    if (prefix.trimmed().isEmpty())
        return {};
    const QString field = po == KrosBroj::Oem ? QStringLiteral("oem") : QStringLiteral("cargo");
    // Comparing substr instead of using LIKE keeps % and _ in the typed text ordinary characters:
    // "A_1" asks for substr(oem, 1, 3) = 'A_1'. The column name is one of two constants; the text
    // itself is bound.
    QSqlQuery q = db.exec(QStringLiteral("SELECT proizvod, oem, cargo, napomena FROM kroslist "
                                         "WHERE substr(%1, 1, CAST(? AS INTEGER)) = ? ORDER BY %2")
                              .arg(field, db.orderBy(u"kroslist", field)),
                          {int(prefix.size()), prefix});
    using data::fieldvalue::text;
    QList<QVariantMap> out;
    while (q.next())
        out.append({{QStringLiteral("proizvod"), text(q.value(0))},
                    {QStringLiteral("oem"), text(q.value(1))},
                    {QStringLiteral("cargo"), text(q.value(2))},
                    {QStringLiteral("napomena"), text(q.value(3))}});
    return out;
}

}  // namespace lagerko
