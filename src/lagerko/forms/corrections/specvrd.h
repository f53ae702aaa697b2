#pragma once

#include "lagerko/forms/shared/periodreport.h"

namespace lagerko {

// "Specifikacija VRD": the receipt reversals of a warehouse in a period.
class Specvrd : public PeriodReport {
    Q_OBJECT
public:
    Specvrd(Session &s, QWidget *parent = nullptr);
};

// "Specifikacija loma": the allowed breakages of a warehouse in a period.
class Speclom : public PeriodReport {
    Q_OBJECT
public:
    Speclom(Session &s, QWidget *parent = nullptr);
};

}  // namespace lagerko
