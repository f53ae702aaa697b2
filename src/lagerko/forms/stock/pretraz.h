#pragma once

#include "lagerko/forms/shared/programreport.h"

namespace ui {
class CodeBox;
}

namespace lagerko {

// "Pregled trazene robe": the requests of a period by status, kind,
// manufacturer and, with "Necu GR", without the "GR" partners; ordered by
// date or article code, found by a code's beginning, printed (ptrazeno) and
// exported (trazeno).
class Pretraz : public ProgramReport {
    Q_OBJECT
public:
    explicit Pretraz(Session &s, QWidget *parent = nullptr);

protected:
    QList<QVariantMap> makeRows() override;

private:
    void findCode();

    ui::CodeBox *proizvod_;
};

}  // namespace lagerko
