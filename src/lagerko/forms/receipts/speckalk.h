#pragma once

#include "lagerko/forms/receipts/periodspecification.h"

namespace lagerko {

// "Specifikacija kalkulacija": the costings of a warehouse, domestic and
// import alike, in a period.
class Speckalk : public PeriodSpecification {
    Q_OBJECT
public:
    Speckalk(Session &s, QWidget *parent = nullptr);
};

}  // namespace lagerko
