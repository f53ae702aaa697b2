/*
 * Turns receipt lines and payments into the rows of one table and writes that table.
 * fiscalReceiptRows works in memory only, steered by a FiscalReceiptFormat from trade() or
 * workshop(), and adds up the items on the way because the cash amount may depend on their sum.
 * writeFiscalReceipt then stores the rows in the order given.
 */
#include "common/exchange/fiscalreceipt.h"

#include <algorithm>

namespace exchange {
namespace {

using core::Decimal;

const Decimal kMaxPrice = 999999;

}  // namespace

FiscalReceiptFormat FiscalReceiptFormat::trade()
{
    return {QStringLiteral("18"), QStringLiteral("4"), false, true, true};
}

FiscalReceiptFormat FiscalReceiptFormat::workshop()
{
    return {QStringLiteral("20"), QStringLiteral("1"), true, false, false};
}

QList<FiscalRow> fiscalReceiptRows(const QList<FiscalLine> &lines, const FiscalPayments &payments,
                                   const FiscalReceiptFormat &format)
{
    QList<FiscalRow> rows;
    Decimal items;  // as the device adds them: the stored prices and quantities
    for (const FiscalLine &l : lines) {
        const QString tax = l.tariff.trimmed() == format.taxedTariff ? QStringLiteral("3") : format.otherTax;
        const QString name = (format.trimNames ? l.name.trimmed() : l.name).left(32);
        const Decimal kolicina = l.quantity.rounded(3);
        const Decimal price = l.price.rounded(2);
        QList<Decimal> prices{price};
        // A price equal to the limit stays in one row. 2100000 gives n = 2, so two rows of 999999
        // and a rest of 100002.
        if (format.splitPrices && price > kMaxPrice) {
            const long long n = (price / kMaxPrice).toLongLong();
            prices = QList<Decimal>(n, kMaxPrice);
            const Decimal rest = price - kMaxPrice * Decimal(n);
            // An exact multiple such as 1999998 leaves no rest, and so no extra row with price 0.
            if (rest.sign() > 0)
                prices << rest;
        }
        // Each part of a split price carries the full quantity, so the rows still add up to
        // quantity times the whole price.
        for (const Decimal &cena : prices) {
            rows << FiscalRow{l.code, tax, name, cena, kolicina};
            items += kolicina * cena;
        }
    }
    // Written even for a receipt without lines, and not counted in the item sum.
    rows << FiscalRow{QStringLiteral("KRAJBONA"), QStringLiteral("1"), QStringLiteral("KRAJBONA"), 1, 0};

    const Decimal cheques = payments.cheques.rounded(2);
    const Decimal card = payments.card.rounded(2);
    // With items of 100.00, card 30 and cheques 20, cash becomes 50, or 60 if 60 was handed over.
    // When card and cheques cover the items and no cash is given, the result is 0 and the cash row
    // is left out.
    const Decimal cash = format.cashFromItems ? std::max(items - (card + cheques), payments.cash.rounded(2)).rounded(2)
                                              : payments.cash.rounded(2);
    if (cheques.sign() > 0)
        rows << FiscalRow{QStringLiteral("PAY_1"), QStringLiteral("1"), QStringLiteral("PLATI CEKOM"), cheques, 0};
    if (card.sign() > 0)
        rows << FiscalRow{QStringLiteral("PAY_2"), QStringLiteral("1"), QStringLiteral("PLATI KARTICOM"), card, 0};
    if (cash.sign() > 0)
        rows << FiscalRow{QStringLiteral("PAY_3"), QStringLiteral("1"), QStringLiteral("PLATI GOTOVINOM"), cash, 0};
    return rows;
}

const QList<DbfField> &fiscalReceiptFields()
{
    using T = DbfField::Type;
    static const QList<DbfField> fields{
        {QStringLiteral("art_id"), T::Char, 20, 0},    {QStringLiteral("tax_id"), T::Char, 1, 0},
        {QStringLiteral("plu_naziv"), T::Char, 40, 0}, {QStringLiteral("cena"), T::Numeric, 10, 2},
        {QStringLiteral("kolicina"), T::Numeric, 12, 3},
    };
    return fields;
}

bool writeFiscalReceipt(const QString &folder, const QString &fileName, const QList<FiscalRow> &rows,
                        Existing existing, const std::function<void()> &beforePutting)
{
    DbfWriter table(folder, fileName, fiscalReceiptFields());
    // The values must stand in the order of fiscalReceiptFields.
    for (const FiscalRow &row : rows)
        table.append({row.artId, row.taxId, row.pluNaziv, QVariant::fromValue(row.cena), QVariant::fromValue(row.kolicina)});
    // An exception from the callback leaves before the commit, so the table is then not put in
    // place.
    if (beforePutting)
        beforePutting();
    return table.commit(existing);
}

}  // namespace exchange
