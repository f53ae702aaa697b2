#pragma once

#include "lagerko/forms/shared/goodscardwindow.h"

namespace lagerko {

// "Kartica robe": one article's card with levelling in a warehouse over a
// period, receipts, issues or all documents, with both transfer sides;
// printed on robkarn.
class Nivprob : public GoodsCardWindow {
    Q_OBJECT
public:
    explicit Nivprob(Session &s, QWidget *parent = nullptr);

protected:
    GoodsCard build(const QString &magacin, const QString &sifrob, const QDate &od, const QDate &do_, CardKinds kinds) override;
};

}  // namespace lagerko
