#pragma once

#include "common/core/decimal.h"
#include "common/data/database.h"
#include "common/data/outcome.h"

namespace lagerko {

// A tariff of the tax rates (tarife).
struct Tariff {
    QString sifra, opis;
    core::Decimal osnovni, prvi, drugi, zbir, ppstopa;
};

// The tariff `sifra`; refused with "Zao mi je ali takva tarifa ne postoji"
// when there is none.
data::Found<Tariff> findTariff(const data::Database &db, const QString &sifra);

// "Zbirna stopa:" as the cursor enters it: the basic rate and the two
// additional ones added.
core::Decimal zbirnaStopa(core::Decimal osnovni, core::Decimal prvi, core::Decimal drugi);

// "Preracunata poreska stopa:" as the cursor enters it: the share of the tax
// in a price that includes it, S / (100 + S), rounded to five decimals
// (20 gives 0.16667).
core::Decimal preracunataStopa(core::Decimal zbir);

}  // namespace lagerko
