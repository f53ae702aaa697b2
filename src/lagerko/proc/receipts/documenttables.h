#pragma once

#include "common/data/fieldmap.h"
#include "lagerko/proc/receipts/costingline.h"
#include "common/trade/stockposting.h"
#include "lagerko/proc/unitofwork.h"

#include <QDate>
#include <QSqlQuery>

#include <functional>
#include <optional>

// What the costings and the transfers share: the writing of one document under
// its header's lock, the lists' delete, and the reading of headers and lines.

namespace lagerko {

using core::Decimal;
using trade::StockPosting;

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

// Runs `write` as one unit of work (runUnit: it may run again from its
// start) and writes the unit when it returns Written.
WriteResult writeInUnit(Session &s, const std::function<WriteResult(UnitOfWork &uow)> &write);

// The lists' delete of a document, in one unit of work: the header keeps
// its number, warehouse, date and amounts, and its due date, partner and
// value are blanked; `takeBack` gathers the stock of the lines and removes
// them. A stock row that is missing is told ("Nesto nije u redu sa bazom
// zaliha") and left alone.
WriteResult deleteDocument(Session &s, const QString &table, const QString &magacin, const QString &brdok,
                           const std::function<void(qint64 headerId, StockPosting &stock)> &takeBack);

// The header of a document by warehouse and number, not yet on its row; and
// its lines in stored order, each with its article's name (rnaziv) and unit
// (rjm), blank for an article no longer in the register.
QSqlQuery headerRow(const data::Database &db, const QString &table, const QString &magacin, const QString &brdok);
QSqlQuery lineRows(const data::Database &db, const QString &table, const QString &magacin, const QString &brdok);

// A date for a bound value: an empty date is stored as no date.
using data::dateValue;

// The fields every document header has (costings and transfers), and the
// header's `own`.
template <class Header>
data::FieldMap<Header> headerFields(std::initializer_list<typename data::FieldMap<Header>::Entry> own)
{
    using H = Header;
    QList<typename data::FieldMap<H>::Entry> entries{
        {QStringLiteral("magacin"), &H::magacin}, {QStringLiteral("brdok"), &H::brdok},
        {QStringLiteral("datum"), &H::datum},     {QStringLiteral("valuta"), &H::valuta},
        {QStringLiteral("datrac"), &H::datrac},   {QStringLiteral("kupdob"), &H::kupdob},
        {QStringLiteral("nazdob"), &H::nazdob},   {QStringLiteral("brdoki"), &H::brdoki},
        {QStringLiteral("euro"), &H::euro, 4},    {QStringLiteral("zavisni"), &H::zavisni, 2},
        {QStringLiteral("zakljucan"), &H::zakljucan}, {QStringLiteral("knjizen"), &H::knjizen},
    };
    entries.append(own);
    return data::FieldMap<H>(entries);
}

// The fields every stored line has (costings and transfers), with the
// article's name and unit of lineRows (rnaziv, rjm), and the line's `own`.
template <class Line>
data::FieldMap<Line> lineFields(std::initializer_list<typename data::FieldMap<Line>::Entry> own)
{
    using L = Line;
    QList<typename data::FieldMap<L>::Entry> entries{
        {QStringLiteral("sifrob"), &L::sifrob},       {QStringLiteral("rnaziv"), &L::naziv},
        {QStringLiteral("rjm"), &L::jm},              {QStringLiteral("kolicina"), &L::kolicina, 3},
        {QStringLiteral("ncena"), &L::ncena, 5},      {QStringLiteral("marza"), &L::marza, 2},
        {QStringLiteral("pcena"), &L::pcena, 5},      {QStringLiteral("tarifa"), &L::tarifa},
        {QStringLiteral("stopa"), &L::stopa, 2},      {QStringLiteral("porez"), &L::porez, 2},
    };
    entries.append(own);
    return data::FieldMap<L>(entries);
}

// A header's sums of its lines, by the fields that store them.
QVariantMap totalsColumns(const CostingTotals &t);

}  // namespace lagerko
