#pragma once

#include "common/core/decimal.h"
#include "common/data/database.h"

#include <QDate>
#include <QVariantMap>

namespace lagerko {

using core::Decimal;

// `korpivo`, the sales of one manufacturer's articles (blank: the articles
// without a manufacturer) in a period, one row per customer and article in
// that order, from the goods-invoice lines of every warehouse and razduz:
// kupdob, sifrob, nazrob, kolicina, pvrednost (the sum of kolicina × npcena,
// in cents), and the customer's naziv, adresa, mesto (each cut to 30), pib
// (its registration number maticni, cut to 9), mesec and godina of "Od:";
// a customer the register does not hold leaves them empty and 0.
QList<QVariantMap> korpivo(const data::Database &db, const QString &proizvod, const QDate &od, const QDate &doDatuma);

// The columns of its export, in order.
QStringList korpivoExportFields();

}  // namespace lagerko
