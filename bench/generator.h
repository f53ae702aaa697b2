#pragma once

#include "common/data/database.h"

#include <QDate>

namespace bench {

// How much a generated container holds.
struct GeneratorSize {
    int warehouses = 5;
    int articles = 20000;
    int lines = 200000;  // document lines, spread over every line table
    QDate from = QDate(2021, 1, 1);  // document dates run from here to today
    unsigned seed = 1;
};

// Fills a container with the trade schema installed and no rows: warehouses
// "01", "02", ..., two tariffs, articles with a stock row in every
// warehouse, partners (one for every 25 articles, 20 at least), an exchange
// rate for every day, and whole documents of every kind the stock is built
// from plus service invoices: each a header (its number drawn per warehouse,
// internal notes' over all warehouses) with one to fifteen lines that share
// its warehouse, date and partner, random quantities and prices, and the
// header's values summed from them. About half of the goods invoices have a
// payment. The same size and seed give the same container.
void generateContainer(data::Database &db, const GeneratorSize &size);

// Changed whenever the generator writes other rows, so that a kept container
// is made again.
inline constexpr int kGeneratorVersion = 2;

}  // namespace bench
