#pragma once

#include "common/core/decimal.h"
#include "common/data/database.h"

#include <QDate>
#include <QVariantMap>

namespace lagerko {

using core::Decimal;

// The join of an article's first stock row, whatever its warehouse (the
// earliest row of its code), as `z`, to the articles of `roba` as `r`.
QString firstStockRowJoin();

// `nekurentna`: the articles (of the manufacturer, when one is given) with a
// stock other than 0 in warehouse "01" and no goods-invoice line of any
// warehouse, partner or razduz dated in the period, in code order: sifrob,
// nazrob (the first 30 characters), jm, kolicina (that stock), and vrednost,
// ncena, okolicina, ovrednost 0.
QList<QVariantMap> nekurentna(const data::Database &db, const QDate &od, const QDate &doDatuma, const QString &proizvod);
// The fields of its export, in order.
QStringList nekurentnaFields();

// `novaroba`: the articles entered in the period (of the group and the
// manufacturer, when given), in the order they were entered and numbered
// from 1: rb, sifra, naziv (the first 30 characters), jm, cena (the retail
// price in dinars of the first stock row, 0 without one).
QList<QVariantMap> novaroba(const data::Database &db, const QDate &od, const QDate &doDatuma, const QString &grupa,
                            const QString &proizvod);
// The rows of the retail price list of `novaroba`'s rows, in llista's fields
// (rb from 1 in their order, sifrob, naziv, jm, mpcenadin).
QList<QVariantMap> novarobaPriceList(const QList<QVariantMap> &rows);

}  // namespace lagerko
