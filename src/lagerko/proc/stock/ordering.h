#pragma once

#include "common/core/decimal.h"
#include "common/data/database.h"
#include "lagerko/proc/session.h"

#include <QDate>
#include <QList>

#include <functional>

namespace lagerko {

using core::Decimal;

// A row of the ordering worksheet (poruci).
struct PoruciRow {
    QString sifrob, nazrob;  // nazrob: the first 30 characters of the name
    Decimal ukolicina;  // sold in the period: goods-invoice lines issued from stock, every warehouse
    Decimal ikolicina;  // stock of the warehouse
    Decimal kolicina;   // ever sold in the warehouse, staro + prodato
    Decimal ncena;      // "Porucujem": the order quantity, from and back to poruceno
};

// "Napravi": the articles of the manufacturer `proizvod`, in code order,
// below the rows of the sheet; an article already on the sheet is not added
// again. An empty manufacturer adds nothing. Then every row's figures for
// the warehouse and the period (both days in): without a stock row of the
// warehouse its stock, ever sold and order quantity are 0. `computing`
// hears each code as its figures are taken.
void poruci(const data::Database &db, QList<PoruciRow> &sheet, const QString &proizvod, const QString &magacin,
            const QDate &od, const QDate &do_, const std::function<void(const QString &sifrob)> &computing = {});

// "Zapamti porudzbinu": each row's order quantity into poruceno of its stock
// row of the warehouse (rows without one are passed over), in one unit.
// False when nothing was written (the user was told).
bool zapamtiPorudzbinu(Session &s, const QString &magacin, const QList<PoruciRow> &sheet);

// The rows of "Excel samo poruceno" (an order quantity) or, `sales`, of
// "Excel prodaja i poruceno" (also sold in the period).
QList<PoruciRow> poruciExport(const QList<PoruciRow> &sheet, bool sales);

// The rows by the fields of poruci, and back.
QList<QVariantMap> poruciRows(const QList<PoruciRow> &sheet);
QList<PoruciRow> poruciSheet(const QList<QVariantMap> &rows);

}  // namespace lagerko
