#pragma once

#include "zuzaro/forms/workorders/workshopreport.h"

class QLineEdit;

namespace ui {
class CodeBox;
}

namespace zuzaro {

// "Kartica robe": the work-order material lines of one article (F1: the
// goods pick-list) in a period, at their price after the rebate, with the
// quantities' sum "Saldo:". "Stampanje kartice" puts the card in date order
// at its first row.
class Robkar : public WorkshopReport {
    Q_OBJECT
public:
    explicit Robkar(Session &s, QWidget *parent = nullptr);

    // "Stampanje kartice".
    void stampanjeKartice();

protected:
    QList<QVariantMap> makeRows() override;
    QHash<QString, core::Decimal> totals(const QList<QVariantMap> &rows) const override;

private:
    bool articleLeft();

    ui::CodeBox *sifrob_;
    QLineEdit *nazrob_;
};

}  // namespace zuzaro
