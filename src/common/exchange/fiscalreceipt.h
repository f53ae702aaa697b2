#pragma once

#include "common/core/decimal.h"
#include "common/exchange/dbf.h"

#include <QList>
#include <QString>

#include <functional>

namespace exchange {

// One line of a receipt handed to a fiscal device or the till.
struct FiscalLine {
    QString code;    // the number the device knows
    QString name;
    QString tariff;
    core::Decimal quantity;
    core::Decimal price;  // unit price with VAT
};

// The payment split of a receipt.
struct FiscalPayments {
    core::Decimal cash, cheques, card;
};

// One row of the fiscal receipt table ABC_<key>.dbf (ART_ID C20, TAX_ID C1,
// PLU_NAZIV C40, CENA N10,2, KOLICINA N12,3).
struct FiscalRow {
    QString artId, taxId, pluNaziv;
    core::Decimal cena, kolicina;

    friend bool operator==(const FiscalRow &, const FiscalRow &) = default;
};

// How the two programs fill the receipt table.
struct FiscalReceiptFormat {
    QString taxedTariff;   // lines of this tariff (trimmed) get tax "3"
    QString otherTax;      // the others get this
    bool trimNames = false;    // the name trimmed before it is cut to 32 characters
    bool splitPrices = true;   // a price above 999999.00 goes in rows of 999999.00 and the rest
    bool cashFromItems = true; // cash is what the items leave after cheques and card, or more when handed over

    // The trade program: tax 3 for tariff 18, else 4; names cut as they
    // stand; prices split; cash worked out from the items.
    static FiscalReceiptFormat trade();
    // The workshop: tax 3 for tariff 20, else 1; names trimmed; prices
    // never split; each payment as given.
    static FiscalReceiptFormat workshop();
};

// The rows a receipt gives, in order: the item rows of every line, the end
// row KRAJBONA, then the payments above 0: PAY_1 cheques, PAY_2 card, PAY_3 cash.
QList<FiscalRow> fiscalReceiptRows(const QList<FiscalLine> &lines, const FiscalPayments &payments,
                                   const FiscalReceiptFormat &format);

// The fields of the receipt table.
const QList<DbfField> &fiscalReceiptFields();

// The rows as the dBase table `fileName` in `folder`, whole or not at all;
// false when `existing` is Keep and the device has not taken a table of
// that name yet. `beforePutting` runs once the rows are gathered, just
// before the table is put in place. Throws core::AppError when the folder
// cannot take it.
bool writeFiscalReceipt(const QString &folder, const QString &fileName, const QList<FiscalRow> &rows,
                        Existing existing = Existing::Keep, const std::function<void()> &beforePutting = {});

}  // namespace exchange
