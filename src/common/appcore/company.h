#pragma once

#include "common/data/fieldmap.h"
#include "common/data/unitofwork.h"

namespace app {

// A company's own data as "Podaci o firmi" edits them: seventeen fields of
// the one parame row of its container.
struct PodaciFirme {
    QString naziv, naziv1, adresa, mesto, ptt, tel1, tel2, mobilni, fax, email, www, ziro, maticni, registar,
        delatnost, pib, pepdv;
    bool operator==(const PodaciFirme &) const = default;
};
// Its fields, in the order of the form.
const data::FieldMap<PodaciFirme> &firmFields();

// The company data as stored (blank when the container has no parame row).
PodaciFirme podaciFirme(const data::Database &db);

// What came of a write of the company data.
struct FirmWritten {
    enum class Outcome { Written, Changed, NotWritten };
    Outcome outcome = Outcome::NotWritten;  // NotWritten: the user gave up or was told why
    PodaciFirme now;                        // Changed: the row as another workstation stored it
};

// Writes `typed` into the parame row only while the row still holds
// `loaded`, what the form read; Changed writes nothing. The row is made when
// the container has none.
FirmWritten upisiFirmu(data::Database &db, data::Prompts &ui, const PodaciFirme &typed, const PodaciFirme &loaded);

// Inside a unit: the first parame row, locked until the unit ends; made when
// the container has none. Call it inside UnitOfWork::retrying or runUnit.
qint64 parameRow(data::UnitOfWork &uow);

}  // namespace app
