#pragma once

#include "lagerko/proc/documents/columns.h"
#include "lagerko/proc/receipts/stockposting.h"

#include <QDate>
#include <QSqlQuery>

#include <functional>
#include <optional>

// What the costings and the transfers share: the writing of one document under
// its header's lock, the lists' delete, and the reading of headers and lines.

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

// The fields every document header has (costings and transfers).
template <class Header>
void readHeader(Header &h, const QSqlQuery &q);

// The fields every stored line has (costings and transfers), numbered `rb`.
template <class Line>
Line storedLine(const QSqlQuery &q, int rb);

// A date for a bound value: an empty date is stored as no date.
using data::dateValue;
template <class Header>
void readHeader(Header &h, const QSqlQuery &q)
{
    h.magacin = textAt(q, "magacin");
    h.brdok = textAt(q, "brdok");
    h.datum = q.value(QStringLiteral("datum")).toDate();
    h.valuta = q.value(QStringLiteral("valuta")).toDate();
    h.datrac = q.value(QStringLiteral("datrac")).toDate();
    h.kupdob = textAt(q, "kupdob");
    h.nazdob = textAt(q, "nazdob");
    h.brdoki = textAt(q, "brdoki");
    h.euro = decimalAt(q, "euro", 4);
    h.zavisni = decimalAt(q, "zavisni", 2);
    h.zakljucan = q.value(QStringLiteral("zakljucan")).toInt();
    h.knjizen = q.value(QStringLiteral("knjizen")).toInt();
}

template <class Line>
Line storedLine(const QSqlQuery &q, int rb)
{
    Line l;
    l.rb = rb;
    l.sifrob = textAt(q, "sifrob");
    l.naziv = textAt(q, "rnaziv");
    l.jm = textAt(q, "rjm");
    l.kolicina = decimalAt(q, "kolicina", 3);
    l.ncena = decimalAt(q, "ncena", 5);
    l.marza = decimalAt(q, "marza", 2);
    l.pcena = decimalAt(q, "pcena", 5);
    l.tarifa = textAt(q, "tarifa");
    l.stopa = decimalAt(q, "stopa", 2);
    l.porez = decimalAt(q, "porez", 2);
    return l;
}

}  // namespace lagerko
