#pragma once

#include "lagerko/forms/shared/programreport.h"

class QLineEdit;

namespace ui {
class CodeBox;
class DateBox;
}  // namespace ui

namespace lagerko {

// `toppro`, "Top lista robe po proizvodjacu": every article of the
// manufacturer with the quantity sold in the period, its stock and its
// wholesale price in dinars and euro; a right click or F4 marks a row
// ("1") for "Stampanje".
class Toppro : public ProgramReport {
    Q_OBJECT
public:
    explicit Toppro(Session &s, QWidget *parent = nullptr);

protected:
    QList<QVariantMap> makeRows() override;
    QVariantMap values() const override;
    QList<QVariantMap> printRows(const QString &layout) const override;

private:
    QLineEdit *magacin_;
    ui::CodeBox *proizvod_;
    ui::DateBox *od_, *do_;
};

}  // namespace lagerko
