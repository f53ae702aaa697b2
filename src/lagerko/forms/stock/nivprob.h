#pragma once

#include "lagerko/forms/shared/programreport.h"
#include "lagerko/proc/stock/goodscard.h"

class QLineEdit;

namespace lagerko {

// "Kartica robe": one article's card with levelling in a warehouse over a
// period, receipts, issues or all documents, with both transfer sides; the
// purchase price of the row at hand and six totals; printed on robkarn.
class Nivprob : public ProgramReport {
    Q_OBJECT
public:
    explicit Nivprob(Session &s, QWidget *parent = nullptr);

protected:
    QList<QVariantMap> makeRows() override;
    QHash<QString, core::Decimal> totals(const QList<QVariantMap> &rows) const override;
    QVariantMap values() const override;

private:
    void rowAt(int row);

    GoodsCard card_;
    QLineEdit *nabavna_;
};

}  // namespace lagerko
