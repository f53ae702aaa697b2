#pragma once

#include "common/data/database.h"

#include <QDate>

namespace bench {

// How much a generated container holds.
struct GeneratorSize {
    int warehouses = 5;
    int articles = 20000;
    int lines = 200000;  // document lines, spread over every line table
    QDate from = QDate(2021, 1, 1);  // line dates run from here to today
    unsigned seed = 1;
};

// Fills a container with the trade schema installed and no rows: warehouses
// "01", "02", ..., articles with a stock row in every warehouse, and document
// lines of every kind the stock is built from, with random quantities, prices
// and dates. The same size and seed give the same container.
void generateContainer(data::Database &db, const GeneratorSize &size);

}  // namespace bench
