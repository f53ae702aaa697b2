#pragma once

#include "common/core/decimal.h"
#include "common/data/database.h"
#include "common/data/outcome.h"

namespace trade {

// A partner of the trade container as documents, prints and the workshop
// read it (kupdob).
struct Partner {
    QString kupdob, naziv, naziv1, adresa, ptt, mesto, tel1, tel2, ziro, pib, maticni, jmbg, pdv;
    core::Decimal rangk, koef;
    int stranac = 0;
};

// The partner of `kupdob` (the first in code order); refused with
// "Zao mi je ali ne postoji takav komitent!" when there is none. The code
// matches a stored code whole, without its blanks.
data::Found<Partner> findPartner(const data::Database &db, const QString &kupdob);

// The partner's name as a header stores it: the first 30 characters of
// kupdob.naziv; blank when the code is blank or unknown.
QString partnerName(const data::Database &db, const QString &kupdob);

}  // namespace trade
