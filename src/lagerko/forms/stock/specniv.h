#pragma once

#include "lagerko/forms/shared/programreport.h"

namespace lagerko {

// "Specifikacija nivelacija": the manual levellings of a warehouse in a
// period, printed on specniv.
class Specniv : public ProgramReport {
    Q_OBJECT
public:
    explicit Specniv(Session &s, QWidget *parent = nullptr);

protected:
    QList<QVariantMap> makeRows() override;
};

// "Specifikacija nivelacija VP": the automatic levellings of the current
// warehouse in a period, printed on vpspecniv.
class Vpspecniv : public ProgramReport {
    Q_OBJECT
public:
    explicit Vpspecniv(Session &s, QWidget *parent = nullptr);

protected:
    QList<QVariantMap> makeRows() override;
};

}  // namespace lagerko
