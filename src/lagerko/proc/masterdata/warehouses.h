#pragma once

#include "common/data/outcome.h"
#include "lagerko/proc/session.h"

#include <functional>

namespace lagerko {

struct Magacin {
    QString magacin, naziv, adresa, ptt, mesto;
};

// The warehouse `magacin`; refused with "Zao mi je ali takav magacin ne
// postoji" when there is none, an empty code included.
data::Found<Magacin> findWarehouse(const data::Database &db, const QString &magacin);

// "Prihvati" of a new warehouse, one transaction: the warehouse row, a stock
// row for every article (all amounts zero) and its counter row (all counters
// empty). Stock rows and a counter row that documents of the code made
// already are kept, not doubled. An article added on another workstation
// meanwhile waits for the warehouse or sees it, so none misses its row. A code
// in use or an empty one is refused with a message; false when nothing was
// written. The stock rows are made a few hundred articles at a time in code
// order, `progress` told the code of the last article of each step.
bool noviMagacin(Session &s, const Magacin &m, const std::function<void(const QString &)> &progress = {});

}  // namespace lagerko
