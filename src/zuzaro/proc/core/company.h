#pragma once

#include "common/core/decimal.h"
#include "common/data/fieldmap.h"
#include "common/data/prompts.h"

namespace zuzaro {

// The workshop's company data: the seventeen fields of "Podaci o firmi" in
// the one parame row of the service container.
struct PodaciFirme {
    QString naziv, naziv1, adresa, mesto, ptt, tel1, tel2, mobilni, fax, email, www, ziro, maticni, registar,
        delatnost, pib, pepdv;
    bool operator==(const PodaciFirme &) const = default;
};
// Its fields, in the order of the form.
const data::FieldMap<PodaciFirme> &firmFields();

// The company data as stored (blank when the container has no parame row).
PodaciFirme podaciFirme(const data::Database &db);

// "Prihvati" of "Podaci o firmi": writes `typed` into the parame row, and
// only while the row still holds `loaded`, what the form read. Changed
// writes nothing and gives the row as another workstation stored it.
struct FirmWritten {
    enum class Outcome { Written, Changed, NotWritten };
    Outcome outcome = Outcome::NotWritten;  // NotWritten: the user gave up or was told why
    PodaciFirme now;                        // Changed: as stored now
};
FirmWritten upisiFirmu(data::Database &db, data::Prompts &ui, const PodaciFirme &typed, const PodaciFirme &loaded);

// The euro rate of the parame row (0 when there is none).
core::Decimal storedKurs(const data::Database &db);
// "Prihvati" of "Kurs eura": writes `kurs` into the parame row while it still
// holds `loaded`, the rate this workstation works with. Changed writes
// nothing and gives the rate another workstation stored meanwhile.
struct KursWritten {
    enum class Outcome { Written, Changed, NotWritten };
    Outcome outcome = Outcome::NotWritten;
    core::Decimal now;  // Changed: as stored now
};
KursWritten upisiKurs(data::Database &db, data::Prompts &ui, const core::Decimal &kurs, const core::Decimal &loaded);

// The scale the rate is stored and shown at.
constexpr int kKursScale = 4;

}  // namespace zuzaro
