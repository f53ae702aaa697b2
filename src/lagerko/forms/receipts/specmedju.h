#pragma once

#include "lagerko/forms/shared/periodreport.h"

namespace lagerko {

// "Specifikacija medjuskladisnica": the transfers out of a warehouse in a period.
class Specmedju : public PeriodReport {
    Q_OBJECT
public:
    Specmedju(Session &s, QWidget *parent = nullptr);
};

}  // namespace lagerko
