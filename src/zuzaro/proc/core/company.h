#pragma once

#include "common/appcore/company.h"
#include "common/core/decimal.h"

namespace zuzaro {

// The workshop's company data and euro rate lie in the one parame row of the
// service container; "Podaci o firmi" writes them through app::upisiFirmu,
// only over what it read.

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
