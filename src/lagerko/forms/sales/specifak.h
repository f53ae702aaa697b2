#pragma once

#include "lagerko/forms/shared/programreport.h"

class QLineEdit;

namespace ui {
class CodeBox;
class DateBox;
}  // namespace ui

namespace lagerko {

// The period specification of internal delivery notes, of its own warehouse
// and partner.
class Specifak : public ProgramReport {
    Q_OBJECT
public:
    Specifak(Session &s, QWidget *parent = nullptr);

protected:
    QList<QVariantMap> makeRows() override;
    QHash<QString, core::Decimal> totals(const QList<QVariantMap> &rows) const override;
    QVariantMap values() const override;

private:
    QLineEdit *magacin_, *naziv_;
    ui::DateBox *od_, *do_;
    ui::CodeBox *kupdob_;
    QVariantMap printValues_;
    core::Decimal osnovica_, porez_, vrednost_;
};

}  // namespace lagerko
