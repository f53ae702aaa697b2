#pragma once

#include "lagerko/proc/session.h"

namespace lagerko {

struct KljucnaRec {
    qint64 id = 0;
    QString rec;
};

// The key words of an article, in the order they were stored.
QList<KljucnaRec> kljucneReci(data::Database &db, const QString &sifrob);

// "Unos" of the key-word panel: the word for the article, unless the article
// has it already ("Vec postoji ta kljucna rec!!!"). An empty word stores
// nothing. True when the word was stored.
bool dodajKljucnu(Session &s, const QString &sifrob, const QString &rec);
// "Izmeni": the word of row `id` becomes `rec`; refused like "Unos" when the
// article has that word already. False, without a message, when the row is gone.
bool izmeniKljucnu(Session &s, qint64 id, const QString &rec);
// "Obrisi": the row goes.
bool obrisiKljucnu(Session &s, qint64 id);

// kopikljuc, "Prihvati": the key words of the article `izvor` (the code as
// typed, compared whole) replace those of `cilj`, in one transaction, as the
// form's notice says. A source without words, an unknown one or the target
// itself leaves the target as it is. True when words were copied.
bool kopikljuc(Session &s, const QString &cilj, const QString &izvor);

}  // namespace lagerko
