#pragma once

#include "lagerko/proc/unitofwork.h"

namespace lagerko {

// The company data of the form "Podaci o firmi": seventeen fields of the one
// parame row.
struct PodaciFirme {
    QString naziv, naziv1, adresa, mesto, ptt, tel1, tel2, mobilni, fax, email, www, ziro, maticni, registar,
        delatnost, pib, pepdv;
};

// The company data as stored (blank when the container has no parame row).
PodaciFirme podaciFirme(data::Database &db);

// "Prihvati" of "Podaci o firmi": writes the seventeen fields into the first
// parame row and nothing else of it (the master password and the fiscal
// counter stay). False when nothing was written.
bool upisiFirmu(Session &s, const PodaciFirme &firma);

// "Prihvati" of "Parametri": the retail tax and margin percentages into porez
// and marza, and into m.malopor and m.malomar once they are written.
bool upisiParametre(Session &s, core::Decimal porez, core::Decimal marza);

// The first parame row, locked until the unit ends; made when the container
// has none. Call it inside UnitOfWork::retrying.
qint64 parameRow(UnitOfWork &uow);

}  // namespace lagerko
