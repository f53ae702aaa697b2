#pragma once

#include "common/core/decimal.h"
#include "common/data/database.h"
#include "lagerko/proc/login.h"

#include <QList>
#include <QString>

#include <optional>

namespace lagerko {

// What the invoice-built entries look up as their boxes are left, over the
// registers' typed look-ups (findPartner, findArticle, findTariff,
// stockRow); the sales persons of "Komercijalista:" are salesPersons().

// A customer as an entry's header shows it.
struct EntryCustomer {
    QString kupdob, naziv, naziv1, adresa, mesto;
    core::Decimal rangk, koef;

    // "naziv adresa mesto", each trimmed
    QString nameAddressPlace() const;
};
std::optional<EntryCustomer> entryCustomer(const data::Database &db, const QString &kupdob);

// An article as a line takes it: its name, unit, tariff with the tariff's
// rate (0 for a tariff not in tarife) and the quantity of its package.
struct EntryArticle {
    QString sifrob, naziv, jm, tarifa;
    core::Decimal stopa, ambkol;
};
std::optional<EntryArticle> entryArticle(const data::Database &db, const QString &sifrob);

// The purchase and selling price of the article's stock row in the
// warehouse; both 0 without one.
struct StockPrices {
    core::Decimal nabcen, procen;
};
StockPrices stockPrices(const data::Database &db, const QString &magacin, const QString &sifra);

}  // namespace lagerko
