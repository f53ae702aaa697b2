#pragma once

#include "common/core/decimal.h"
#include "common/data/unitofwork.h"

#include <QStringList>

#include <map>
#include <utility>

namespace trade {

using core::Decimal;
using data::UnitOfWork;

// The changes a document's save or delete makes to the stock rows (zalihe),
// gathered line by line and written together inside the document's unit of
// work: quantities and values as increments, so what other workstations post
// meanwhile adds up, and the rows in key order, so two saves never wait on
// each other crosswise.
class StockPosting {
public:
    // A missing stock row is made (a save), or left out and named (a delete).
    enum class MissingRow { Make, Skip };

    // ukol and uvrednost grow by these (negative amounts take back). The
    // row's prices then follow its stored receipts (receiptPrices), once the
    // document's lines are written.
    void receive(const QString &magacin, const QString &sifra, Decimal kolicina, Decimal vrednost);
    // ikol and ivrednost grow by these.
    void issue(const QString &magacin, const QString &sifra, Decimal kolicina, Decimal vrednost);
    // The rates a row gets when it is made here.
    void setNewRowRates(const QString &magacin, const QString &sifra, Decimal euro, Decimal dolar, Decimal carinski);

    bool isEmpty() const { return moves_.empty(); }

    // Writes every row's change. `skipped` gets "warehouse/article" of each
    // missing row left out. False when the user gave up waiting for a row;
    // the unit is then as before the row.
    bool write(UnitOfWork &uow, MissingRow missing, QStringList *skipped = nullptr) const;

private:
    struct Move {
        Decimal ukol, uvrednost, ikol, ivrednost;
        bool received = false;
        Decimal euro, dolar, carinski;
    };
    Move &at(const QString &magacin, const QString &sifra);

    std::map<std::pair<QString, QString>, Move> moves_;
};

}  // namespace trade
