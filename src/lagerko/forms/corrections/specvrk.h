#pragma once

#include "lagerko/forms/shared/periodreport.h"

namespace lagerko {

// "Specifikacija VRK": the issue reversals of a warehouse in a period, their
// base, VAT and value.
class Specvrk : public PeriodReport {
    Q_OBJECT
public:
    Specvrk(Session &s, QWidget *parent = nullptr);
};

// "Specifikacija KALA/ISTEKA/REPREZENTACIJE": the value at the stock's
// selling price set against the purchase value, with its VAT.
class Speckalo : public PeriodReport {
    Q_OBJECT
public:
    Speckalo(Session &s, QWidget *parent = nullptr);
};

// "Specifikacija reversa": the loans of a warehouse in a period.
class Specrev : public PeriodReport {
    Q_OBJECT
public:
    Specrev(Session &s, QWidget *parent = nullptr);
};

}  // namespace lagerko
