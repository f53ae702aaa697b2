#pragma once

#include "lagerko/proc/receipts/stockposting.h"

#include <QDate>
#include <QSqlQuery>

#include <functional>
#include <optional>

namespace lagerko {

using core::Decimal;

// How a document's save or delete ended.
enum class WriteResult {
    Written,
    Locked,         // the document is locked (zakljucan): nothing was written
    NotFound,       // no header of that warehouse and number
    NoDestination,  // a transfer without a registered destination warehouse
    NotWritten,     // the user gave up waiting for a lock, or the write was refused (already told)
};

// Writes one document inside `uow` (the caller writes the unit): its header
// locked and its lock flag tested, then `change` with the header's id, which
// gathers the stock changes (run again when a lock is refused inside it),
// then the stock rows. `skipped` as StockPosting::write.
WriteResult writeDocument(UnitOfWork &uow, const QString &table, const QString &magacin, const QString &brdok,
                          StockPosting::MissingRow missing,
                          const std::function<void(qint64 headerId, StockPosting &stock)> &change,
                          QStringList *skipped = nullptr);

// Each stock row a delete left alone, told as the lists tell it.
void tellMissingStock(Session &s, const QStringList &rows);

// A date for a bound value: an empty date is stored as no date.
QVariant dateValue(const QDate &d);
// A NUMERIC column of a row, at its scale.
Decimal decimalAt(const QSqlQuery &q, const char *field, int scale);

}  // namespace lagerko
