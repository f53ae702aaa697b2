/*
 * Builds a partner's card from two reads that share one row type: payments fill potrazuje and
 * document headers fill duguje. Both go into the same list, and the totals grow as the rows are
 * appended, so the balance is taken only after both loops. A last sort by date merges the two
 * groups.
 */
#include "lagerko/proc/sales/customercard.h"

#include "common/core/texts.h"
#include "common/data/fieldmap.h"

#include <QSqlQuery>

#include <algorithm>

namespace lagerko {

CustomerCard customerCard(const data::Database &db, const QString &kupdob, const QString &headers)
{
    CustomerCard card;
    const QString code = kupdob.trimmed();
    if (code.isEmpty())
        return card;
    static const QStringList kHeaders{QStringLiteral("zagfak"), QStringLiteral("zagifak"), QStringLiteral("zagvrk"),
                                      QStringLiteral("zagkalo"), QStringLiteral("zagrev")};
    // A table name cannot be bound as a parameter and goes into the SQL text, so a name outside
    // the list throws before a query runs. A blank code has already returned its empty card by
    // then, whatever the table.
    if (!kHeaders.contains(headers))
        throw core::AppError(QStringLiteral("Kartica komitenta ne cita tabelu %1").arg(headers));
    // a payment names the document it pays (zadok), a document itself (brdok)
    static const data::FieldMap<CardRow> kPaid{{QStringLiteral("datum"), &CardRow::datum},
                                               {QStringLiteral("zadok"), &CardRow::dokument},
                                               {QStringLiteral("iznos"), &CardRow::potrazuje, 2}};
    static const data::FieldMap<CardRow> kInvoiced{{QStringLiteral("datum"), &CardRow::datum},
                                                   {QStringLiteral("brdok"), &CardRow::dokument},
                                                   {QStringLiteral("pvred"), &CardRow::duguje, 2}};
    for (const CardRow &r :
         kPaid.all(db, QStringLiteral("SELECT datum, zadok, iznos FROM uplate WHERE kupdob = ? ORDER BY ") + db.orderBy(u"uplate", u"kupdob"),
                   {code})) {
        card.rows.append(r);
        card.placeno += r.potrazuje;
    }
    for (const CardRow &r : kInvoiced.all(db,
                                          QStringLiteral("SELECT datum, brdok, pvred FROM %1 WHERE kupdob = ? ORDER BY %2")
                                              .arg(data::quoted(headers), db.orderBy(headers, u"kupdob")),
                                          {code})) {
        card.rows.append(r);
        card.fakturisano += r.duguje;
    }
    // The sort must be stable: payments were appended first, so on an equal date they stay ahead
    // of documents, and rows of one query keep that query's order.
    std::stable_sort(card.rows.begin(), card.rows.end(), [](const CardRow &a, const CardRow &b) { return a.datum < b.datum; });
    // Negative while the documents outweigh the payments: 300 paid against 500 invoiced gives
    // -200.
    card.saldo = card.placeno - card.fakturisano;
    return card;
}

}  // namespace lagerko
