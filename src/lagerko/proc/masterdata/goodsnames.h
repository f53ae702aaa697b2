#pragma once

#include "lagerko/proc/masterdata/tablerows.h"
#include "lagerko/proc/session.h"

#include <optional>

namespace lagerko {

// An article's name as the fiscal printer takes it: no blanks at either end;
// "," ";" and "'" become "-"; double quotes go; a run of blanks becomes one.
QString ocistiNaziv(const QString &naziv);

// The part of a name a fiscal receipt carries: its first 32 characters, a
// shorter name filled with blanks.
QString fiskalniNaziv(const QString &naziv);

struct NazivArtikla {
    QString sifra;
    QString naziv;
};

// The clash list of istinaz from articles in name order: for every article
// whose fiscal name equals that of the article before it, first the earlier
// one, then it, each with its fiscal name (so the middle one of three
// clashing neighbours comes twice).
QList<NazivArtikla> sukobiNaziva(const QList<NazivArtikla> &uRedu);

// "Provera naziva artikala": cleans every article name in one transaction,
// then fills the scratch table istinaz with the clash list and returns it.
// Empty when the names could not be written (nothing changed then).
std::optional<QList<NazivArtikla>> proveraNaziva(Session &s);

// "Export u excel" of istinaz: its rows with the field names sifra, naziv.
TableRows istinaz(Session &s);

}  // namespace lagerko
