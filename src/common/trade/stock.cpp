#include "common/trade/stock.h"

#include "common/data/fieldmap.h"

namespace trade {
namespace {

const data::FieldMap<StockRow> kStockRow{
    {QStringLiteral("magacin"), &StockRow::magacin},     {QStringLiteral("sifra"), &StockRow::sifra},
    {QStringLiteral("ukol"), &StockRow::ukol},           {QStringLiteral("uvrednost"), &StockRow::uvrednost},
    {QStringLiteral("ikol"), &StockRow::ikol},           {QStringLiteral("ivrednost"), &StockRow::ivrednost},
    {QStringLiteral("nabcen"), &StockRow::nabcen},       {QStringLiteral("procen"), &StockRow::procen},
    {QStringLiteral("mpcena"), &StockRow::mpcena},       {QStringLiteral("mpcenadin"), &StockRow::mpcenadin},
    {QStringLiteral("mpcenaeur"), &StockRow::mpcenaeur},
};

}  // namespace

std::optional<StockRow> stockRow(const data::Database &db, const QString &magacin, const QString &sifra)
{
    return kStockRow.first(db,
                           QStringLiteral("SELECT * FROM zalihe WHERE magacin = ? AND sifra = ? ORDER BY ")
                               + db.orderBy(u"zalihe", u"zalihe"),
                           {magacin, sifra});
}

QHash<QString, StockRow> stockRows(const data::Database &db, const QString &magacin, const QStringList &sifre)
{
    QHash<QString, StockRow> rows;
    if (sifre.isEmpty())
        return rows;
    QVariantList binds{magacin};
    for (const QString &sifra : sifre)
        binds << sifra;
    const QList<StockRow> read = kStockRow.all(
        db, QStringLiteral("SELECT * FROM zalihe WHERE magacin = ? AND sifra IN (%1)").arg(QStringList(sifre.size(), QStringLiteral("?")).join(u", ")),
        binds);
    for (const StockRow &r : read)
        rows.insert(r.sifra, r);
    return rows;
}

}  // namespace trade
