#pragma once

#include "common/core/decimal.h"
#include "common/data/fieldmap.h"
#include "common/data/outcome.h"

namespace trade {

// An article of the trade container (roba) as its register writes it and
// the look-ups read it. datum, sifra2, mpmarza, slika and kljucne are other
// writers'.
struct Artikal {
    QString sifrob, naziv, katbroj, jm, tarifa, grupa, proizvod, nap1, nap2, nap3;
    QString cenovnik = QStringLiteral("D");
    core::Decimal minkol, optkol, rabat, ambkol;
};

// The members of Artikal and the roba fields that store them.
const data::FieldMap<Artikal> &articleFields();

// The article of `sifrob` (roba); refused with "Zao mi je ali takva roba ne
// postoji" when there is none.
data::Found<Artikal> findArticle(const data::Database &db, const QString &sifrob);

}  // namespace trade
