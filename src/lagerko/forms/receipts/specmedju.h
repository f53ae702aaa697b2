#pragma once

#include "lagerko/forms/receipts/periodspecification.h"

namespace lagerko {

// "Specifikacija medjuskladisnica": the transfers out of a warehouse in a period.
class Specmedju : public PeriodSpecification {
    Q_OBJECT
public:
    Specmedju(Session &s, QWidget *parent = nullptr);
};

}  // namespace lagerko
