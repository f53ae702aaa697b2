#pragma once

#include "lagerko/forms/shared/periodreport.h"

namespace lagerko {

// "Specifikacija kalkulacija": the costings of a warehouse, domestic and
// import alike, in a period.
class Speckalk : public PeriodReport {
    Q_OBJECT
public:
    Speckalk(Session &s, QWidget *parent = nullptr);
};

}  // namespace lagerko
