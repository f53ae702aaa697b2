#pragma once

#include "lagerko/proc/session.h"

#include <QDate>

#include <optional>

namespace lagerko {

// What "Prihvati" of the vehicle register writes.
struct Vozilo {
    QString sifrob;  // the article the register was opened from
    QDate datnab, datpro;
    QString motor, sasija, model, boja, nap1, nap2, nap3;
    int godiste = 0;
    core::Decimal snaga;
    int zapremina = 0;
};

// "Prihvati" of the vehicle register, one transaction: a new vehicle (no
// `id`) gets its code now, the last code plus one as six digits, drawn while
// other workstations adding vehicles wait, so "Unos" followed by "Odustani"
// leaves nothing behind; an edit writes the fields of row `id`. The vehicle's
// code, or empty when nothing was written (the user was told).
std::optional<QString> sacuvajVozilo(Session &s, const Vozilo &v, std::optional<qint64> id = {});

}  // namespace lagerko
