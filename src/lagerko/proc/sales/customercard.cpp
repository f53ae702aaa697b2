#include "lagerko/proc/sales/customercard.h"

#include "common/core/texts.h"

#include <QSqlQuery>

#include <algorithm>

namespace lagerko {

CustomerCard customerCard(const data::Database &db, const QString &kupdob, const QString &headers)
{
    CustomerCard card;
    const QString code = kupdob.trimmed();
    if (code.isEmpty())
        return card;
    if (headers != u"zagfak" && headers != u"zagifak")
        throw core::AppError(QStringLiteral("Kartica komitenta ne cita tabelu %1").arg(headers));
    const auto date = [](const QVariant &v) { return v.isNull() ? QDate() : v.toDate(); };
    QSqlQuery paid = db.exec(QStringLiteral("SELECT datum, zadok, iznos FROM uplate WHERE kupdob = ? ORDER BY ")
                                 + db.orderBy(u"uplate", u"kupdob"),
                             {code});
    while (paid.next()) {
        const Decimal iznos = Decimal::fromVariant(paid.value(2)).rounded(2);
        card.rows.append({date(paid.value(0)), core::trimmedRight(paid.value(1).toString()), Decimal(), iznos});
        card.placeno += iznos;
    }
    QSqlQuery invoiced = db.exec(QStringLiteral("SELECT datum, brdok, pvred FROM %1 WHERE kupdob = ? ORDER BY %2")
                                     .arg(data::quoted(headers), db.orderBy(headers, u"kupdob")),
                                 {code});
    while (invoiced.next()) {
        const Decimal pvred = Decimal::fromVariant(invoiced.value(2)).rounded(2);
        card.rows.append({date(invoiced.value(0)), core::trimmedRight(invoiced.value(1).toString()), pvred, Decimal()});
        card.fakturisano += pvred;
    }
    std::stable_sort(card.rows.begin(), card.rows.end(), [](const CardRow &a, const CardRow &b) { return a.datum < b.datum; });
    card.saldo = card.placeno - card.fakturisano;
    return card;
}

}  // namespace lagerko
