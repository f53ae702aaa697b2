#pragma once

#include "lagerko/forms/analysis/toprob1.h"
#include "lagerko/proc/analysis/allowance.h"

namespace ui {
class NumberBox;
}

namespace lagerko {

// `toprob3`, "Top lista robe za kalo rastur i lom": the write-off that
// "Koef:" percent allows on each article's quantity sold, at its newest
// purchase price, with the totals T and W.
class Toprob3 : public ArticleSalesWindow {
    Q_OBJECT
public:
    explicit Toprob3(Session &s, QWidget *parent = nullptr);

protected:
    QList<QVariantMap> makeRows() override;
    QHash<QString, core::Decimal> totals(const QList<QVariantMap> &rows) const override;
    QVariantMap values() const override;

private:
    ui::NumberBox *koef_;
    Allowance allowance_;
};

}  // namespace lagerko
