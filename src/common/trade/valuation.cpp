#include "common/trade/valuation.h"

#include "common/core/apperror.h"

namespace trade {
namespace {

using enum StockSide;
using enum ValuedAt;

constexpr LineValuation kValuations[] = {
    {u"kalkstav", Receipt, u"magacin", Ncena, false},    // costings (ncena already after the rabat)
    {u"mskalkstav", Receipt, u"magacinz", Ncena, false}, // transfers in
    {u"vrdstav", Receipt, u"magacin", Ncena, false},     // VRD
    {u"lomstav", Receipt, u"magacin", Ncena, false},     // LOM
    {u"fakstav", Issue, u"magacin", Ncena, true},        // goods invoices, at the line's purchase price
    {u"ifakstav", Issue, u"magacin", Pcena, true},       // internal delivery notes
    {u"revstav", Issue, u"magacin", Pcena, true},        // loans
    {u"vrkstav", Issue, u"magacin", Pcena, true},        // VRK
    {u"mskalkstav", Issue, u"magacin", Ncena, false},    // transfers out
    {u"kalostav", Issue, u"magacin", Pcena, true},       // KALO
};

}  // namespace

std::span<const LineValuation> lineValuations()
{
    return kValuations;
}

QString priceColumn(ValuedAt price)
{
    return price == Ncena ? QStringLiteral("ncena") : QStringLiteral("pcena");
}

QString holdsStockOn(QStringView table, const QString &alias, const QString &date)
{
    if (table != u"revstav")
        return {};
    // The notes taken over are read once, not once per line.
    return QStringLiteral("%1.brdok NOT IN (SELECT h.brdok FROM zagrev h WHERE h.oznaka = 'D' "
                          "AND (h.datint IS NULL OR h.datint <= %2))")
        .arg(alias, date);
}

Decimal stockValue(QStringView table, Decimal kolicina, Decimal ncena, Decimal pcena)
{
    for (const LineValuation &v : kValuations)
        if (v.table == table)
            return (kolicina.rounded(stockscale::kolicina) * (v.price == Ncena ? ncena : pcena)).rounded(stockscale::value);
    throw core::AppError(QStringLiteral("Tabela %1 ne menja zalihe").arg(table));
}

}  // namespace trade
