#pragma once

#include "lagerko/forms/shared/goodscardwindow.h"

namespace lagerko {

// `robkar`, "Kartica robe": the movements of the program-wide article in
// one warehouse (goodscardreport.h), printed on robkar.
class Robkar : public GoodsCardWindow {
    Q_OBJECT
public:
    explicit Robkar(Session &s, QWidget *parent = nullptr);

protected:
    GoodsCard build(const QString &magacin, const QString &sifrob, const QDate &od, const QDate &do_, CardKinds kinds) override;
};

}  // namespace lagerko
