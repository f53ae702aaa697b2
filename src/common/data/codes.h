#pragma once

#include "common/data/unitofwork.h"

namespace data {

// How a register proposes the code of a new row: the last code plus one,
// zero-padded. The families differ in the width of the proposal, the longest
// code their field holds, and in what "last" means.
struct CodeFamily {
    enum class Order {
        AsText,    // the last row in code order, codes compared as text (the code tag)
        ByNumber,  // the highest all-digit code by its value ("100000" after "99999")
    };
    QString table;
    QString field;
    int width = 0;     // zero-padded to this many digits
    int maxWidth = 0;  // a longer proposal no longer fits the field
    Order order = Order::AsText;
    bool typed = false;  // the user may overtype the proposal; a taken code is then refused
};

// The partners of kupdob, which both programs add: five digits, from 100000
// on all six places of the field.
const CodeFamily &partnerCodes();

// The code after `lastCode`: the number formed by its leading digits (0 when
// it has none) plus one, zero-padded to the family's width. Empty when it no
// longer fits the field.
QString proposeCode(const CodeFamily &f, QStringView lastCode);

// The last code of the family's table; empty for an empty table.
QString lastCode(Database &db, const CodeFamily &f);

// The code "Unos" shows. A typed family proposes after the last code even when
// that code is taken (the save then refuses it); the others show the first
// free code, as a save would draw it now. Empty when none fits.
QString proposedCode(Database &db, const CodeFamily &f);

// Draws the code of a new row inside the unit: the table's writers wait for
// one another until the unit ends, and a code that is taken already (left
// behind by a code that sorts oddly) is passed over. Empty when no code fits.
// Call it inside UnitOfWork::retrying.
QString drawCode(UnitOfWork &uow, const CodeFamily &f);

// Inside a unit: from here to the unit's end the other writers of `table`
// wait for this one, so a row checked missing is made once.
void holdInserts(Database &db, const QString &table);

// True when a row of the family's table has `code`.
bool codeTaken(Database &db, const CodeFamily &f, const QString &code);

}  // namespace data
