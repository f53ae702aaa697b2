#include "lagerko/proc/sales/invoicelist.h"

#include "lagerko/proc/sales/documentrows.h"

namespace lagerko {

QList<QVariantMap> goodsInvoiceListRows(const data::Database &db, const QString &magacin)
{
    QList<QVariantMap> rows;
    if (magacin.trimmed().isEmpty())
        return rows;
    QSqlQuery q = db.exec(QStringLiteral("SELECT brdok, magacin, datum, valuta, kupdob, nazkom, pvred, fiskal, stfis, zakljucan, knjizen "
                                         "FROM zagfak WHERE magacin = ? ORDER BY ")
                              + db.orderBy(u"zagfak", u"magacin"),
                          {magacin.trimmed()});
    const RowReader r(q);
    while (q.next())
        rows.append({{QStringLiteral("brdok"), r.text("brdok")},
                     {QStringLiteral("magacin"), r.text("magacin")},
                     {QStringLiteral("datum"), dateValue(r.date("datum"))},
                     {QStringLiteral("valuta"), dateValue(r.date("valuta"))},
                     {QStringLiteral("kupdob"), r.text("kupdob")},
                     {QStringLiteral("nazkom"), r.text("nazkom")},
                     {QStringLiteral("pvred"), r.dec("pvred", 2).toVariant(2)},
                     {QStringLiteral("fiskal"), r.text("fiskal")},
                     {QStringLiteral("stfis"), r.integer("stfis")},
                     {QStringLiteral("zakljucan"), r.integer("zakljucan")},
                     {QStringLiteral("knjizen"), r.integer("knjizen")}});
    return rows;
}

bool fiscalisedRow(const QVariantMap &row)
{
    return !row.value(QStringLiteral("fiskal")).toString().trimmed().isEmpty() && row.value(QStringLiteral("stfis")).toInt() == 1;
}

ColourRole listRowColour(const QVariantMap &row)
{
    return fiscalisedRow(row) ? ColourRole::Fiscalised : ColourRole::Plain;
}

}  // namespace lagerko
