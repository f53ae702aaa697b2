#pragma once

#include "common/core/decimal.h"
#include "common/ui/checkedbox.h"

namespace ui {

// A box for a number of a field NUMERIC(digits, scale): right-aligned and
// shown at its scale ("12.50"). A point or a comma is the decimal point. A
// number that does not fit the field is refused when the box is left.
class NumberBox : public CheckedBox {
    Q_OBJECT
public:
    NumberBox(int digits, int scale, QWidget *parent = nullptr);

    // The number typed; zero for an empty box.
    core::Decimal value() const;
    void setValue(const core::Decimal &v);
    void setNegativeAllowed(bool allowed);
    int scale() const { return scale_; }

    // The largest number of the field: "99,999.99".
    static QString largest(int digits, int scale);

protected:
    QString whyRefused() const override;
    void showAccepted() override;

private:
    int digits_, scale_;
    bool negative_ = false;
};

}  // namespace ui
