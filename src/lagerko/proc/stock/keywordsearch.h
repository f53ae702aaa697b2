#pragma once

#include "common/data/database.h"
#include "lagerko/proc/publics.h"

#include <QStringList>

namespace lagerko {

// The key-word search of the goods: the codes of the articles that carry
// every non-blank word of `words` (the ten boxes in order; a blank box is
// passed over, the words after it still count), each word whole, as stored
// in kljucne. A blank first word finds nothing. Codes trimmed, in code
// order. One read of kljucne per word; the candidates are kept in memory.
QStringList nadjikljuc(const data::Database &db, const QStringList &words);

// The words of the last search, m.kljuc1 .. m.kljuc10, each trimmed.
QStringList zapamceneKljucne(const Publics &m);
// Keeps `words` (up to ten) in m.kljuc1 .. m.kljuc10, each upper case and
// padded to 20; the boxes not given are blank.
void zapamtiKljucne(Publics &m, const QStringList &words);

}  // namespace lagerko
