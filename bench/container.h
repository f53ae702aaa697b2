#pragma once

#include "generator.h"

#include <memory>
#include <string>

namespace bench {

// The size of the benchmark container, taken from the command line and
// removed from it before the benchmark library reads the rest:
//   --articles=N --warehouses=N --lines=N --invoice-lines=N
// Without them: 50,000 articles, 10 warehouses and 1,000,000 lines (the
// container of the stock recompute and the document lists).
GeneratorSize sizeFromArgs(int &argc, char **argv);

// The report container, for the partner, goods, top-list and sales reports:
// the same 50,000 articles, 10 warehouses and 1,000,000 lines of the other
// kinds, and 1,000,000 goods-invoice lines of their own (from 2021 to today,
// so six years) with groups, manufacturers, busy customers, VAT, `razduz`,
// payments and the older years' numbers "000123/20" (cash sale) and
// "0123/2020" (invoice); see generateContainer. The same options change it.
// Kept as bench-data/korvan_v<N>_a50000_w10_l1000000_s1_20210101_f1000000_r<M>
// (.sqlite, or that database on the PostgreSQL server).
GeneratorSize reportSizeFromArgs(int &argc, char **argv);
std::string describe(const GeneratorSize &size);

// A generated container of that size on the engine, made once and kept: a
// SQLite file under bench-data/ beside the program, or a database on the
// PostgreSQL server of the run (bench::PostgresServer). A container is only
// kept once complete, so a generation broken off starts again.
data::ConnectionParams cachedContainer(data::Driver driver, const GeneratorSize &size);

// Brings a kept container to the current schema (indexes added since it was
// made), with fresh statistics when something was added.
void upgradeContainer(data::Database &db);

// A generated workshop of that size on the engine, made and kept as
// cachedContainer keeps the trade one: its trade and its service container.
// The size of a generated workshop from the command line (--orders=N),
// removed from it before the benchmark library reads the rest.
WorkshopSize workshopSizeFromArgs(int &argc, char **argv);

struct WorkshopContainers {
    data::ConnectionParams trade, service;
};
WorkshopContainers cachedWorkshop(data::Driver driver, const WorkshopSize &size);

}  // namespace bench
