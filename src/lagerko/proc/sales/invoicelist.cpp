/*
 * Reads the goods invoice headers of one warehouse into value maps and judges from such a map
 * whether the row counts as fiscalised. Rows pass from the query through ListRow and its field map
 * to the list, and the colour is decided from the finished map alone, without another read.
 */
#include "lagerko/proc/sales/invoicelist.h"

#include "lagerko/proc/sales/documentrows.h"

namespace lagerko {
namespace {

// A row of the goods-invoice list as zagfak holds it.
struct ListRow {
    QString brdok, magacin, kupdob, nazkom, fiskal;
    QDate datum, valuta;
    Decimal pvred;
    int stfis = 0, zakljucan = 0, knjizen = 0;
};
// A column shown in the list has to stand in ListRow, in this map and in the SELECT below.
const data::FieldMap<ListRow> kListRow{
    {QStringLiteral("brdok"), &ListRow::brdok},         {QStringLiteral("magacin"), &ListRow::magacin},
    {QStringLiteral("datum"), &ListRow::datum},         {QStringLiteral("valuta"), &ListRow::valuta},
    {QStringLiteral("kupdob"), &ListRow::kupdob},       {QStringLiteral("nazkom"), &ListRow::nazkom},
    {QStringLiteral("pvred"), &ListRow::pvred, 2},      {QStringLiteral("fiskal"), &ListRow::fiskal},
    {QStringLiteral("stfis"), &ListRow::stfis},         {QStringLiteral("zakljucan"), &ListRow::zakljucan},
    {QStringLiteral("knjizen"), &ListRow::knjizen},
};

}  // namespace

QList<QVariantMap> goodsInvoiceListRows(const data::Database &db, const QString &magacin)
{
    QList<QVariantMap> rows;
    // Blanks alone count as no warehouse, so no query runs.
    if (magacin.trimmed().isEmpty())
        return rows;
    QSqlQuery q = db.exec(QStringLiteral("SELECT brdok, magacin, datum, valuta, kupdob, nazkom, pvred, fiskal, stfis, zakljucan, knjizen "
                                         "FROM zagfak WHERE magacin = ? ORDER BY ")
                              + db.orderBy(u"zagfak", u"magacin"),
                          {magacin.trimmed()});
    const auto r = kListRow.reader(q);
    while (q.next())
        rows.append(kListRow.bound(r.read()));
    return rows;
}

// A number of blanks with stfis 1 is not fiscalised, nor is "123" with stfis 0; missing keys read
// as blank and 0.
bool fiscalisedRow(const QVariantMap &row)
{
    return !row.value(QStringLiteral("fiskal")).toString().trimmed().isEmpty() && row.value(QStringLiteral("stfis")).toInt() == 1;
}

ColourRole listRowColour(const QVariantMap &row)
{
    return fiscalisedRow(row) ? ColourRole::Fiscalised : ColourRole::Plain;
}

}  // namespace lagerko
