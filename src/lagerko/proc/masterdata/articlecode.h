#pragma once

#include "lagerko/proc/unitofwork.h"

namespace lagerko {

// A field of the trade container that holds an article code.
struct ArticleReference {
    enum class Kind {
        Article,   // roba itself
        Stock,     // stock rows: go with an article that has nothing on hand
        KeyWords,  // go with the article
        Assembly,  // the article's own bill of material: goes with it
        Line,      // document lines: an article on them stays
        Use,       // a component of an assembly, a vehicle: the article stays
        Record,    // lists and logs that only mention the code
    };
    QString table;
    QString field;
    Kind kind;
    QString label;  // where the code is, for the user (lines and uses)
};

// Every field of the trade container that carries an article code. parstav
// keeps the code in sifrar; its sifrob is the fiscal number sifra2.
const QList<ArticleReference> &articleReferences();

// The code replacement: the article `stara` becomes `nova` in every table
// that carries the code, all warehouses' stock rows included. Throws Refusal
// for an empty code, an old code without article and a new code that an
// article or a stock row has already. Call it inside UnitOfWork::retrying.
void zameniSifru(UnitOfWork &uow, const QString &stara, const QString &nova);

// "Uradi" of "Zamena sifara": the replacement in one transaction. False when
// it was refused (the user was told) or not written.
bool zamena(Session &s, const QString &stara, const QString &nova);

}  // namespace lagerko
