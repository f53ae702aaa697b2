#pragma once

#include "common/core/decimal.h"
#include "common/data/database.h"

#include <QDate>
#include <QVariantMap>

namespace lagerko {

using core::Decimal;

struct GroupOfferQuery {
    QString kupdob;            // empty: "Kupio" counts nothing
    QDate od, doDatuma;
    QString grupa, proizvod;   // empty: any
    Decimal rabat, malopor;
};

// `ponudarg`, the price offer by goods group: every article of the group and
// manufacturer with its prices from its first stock row (whatever the
// warehouse), the rebate, and the quantities invoiced in the period to all
// (prodato) and to the customer (kupio), whatever the line's warehouse and
// razduz; largest prodato first, equal ones in code order. Fields sifrob,
// naziv, kupio, prodato, ncena, pcena, rabat, pruc, cena, mpcena, oznaka.
QList<QVariantMap> ponudarg(const data::Database &db, const GroupOfferQuery &q);

// Works out the row's cena, pruc and mpcena again from its rebate.
void priceAgain(QVariantMap &row, Decimal malopor);

}  // namespace lagerko
