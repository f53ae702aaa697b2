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
    // Goods-invoice lines of their own count, with what the partner and goods
    // reports read (see generateContainer); 0 gives the goods invoices their
    // share of `lines` and the plain container the stock recompute measures.
    int invoiceLines = 0;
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
//
// With `invoiceLines` set, the goods invoices are that many lines and the
// container also holds what the reports read: goods groups (`grupa`),
// manufacturers (`proizvod`), catalogue numbers and dates on the articles, partners with address, post
// code, phone and tax number, a few busy customers among many occasional
// ones, invoices charging VAT or not (`obrpor`, `cenasapor`, `pvrednost`,
// the header's `pvred` with VAT), `razduz` on headers and lines, payment
// terms and due dates, payments (most older invoices paid, some in two
// parts, cash sales on their day), and the numbering of older years: a cash
// sale of 2020 is "000123/20", an invoice "0123/2020"; this year's numbers
// are six digits.
void generateContainer(data::Database &db, const GeneratorSize &size);

// Changed whenever the generator writes other rows, so that a kept container
// is made again.
inline constexpr int kGeneratorVersion = 2;
// Changed whenever the report data (`invoiceLines` set) is written otherwise;
// the plain container does not depend on it.
inline constexpr int kReportDataVersion = 1;

// How much a generated workshop holds.
struct WorkshopSize {
    int orders = 100000;   // over the last `years` years
    int years = 5;
    int articles = 5000;   // articles with a stock row in "02"
    unsigned seed = 1;
};

// Fills a service container (the zuzaro schema, no rows) and a trade
// container (the trade schema, no rows) as a workshop that has worked for
// years: in the trade container warehouse "02" with its articles and their
// stock rows, and partners; in the service container vehicles, workers,
// services and the orders, one after the other in number and date, each
// with its lines (on average three of material, two services, one worker,
// one complaint; damage on every other order), nine in ten finished, most
// of those invoiced; and each order posted as its invoice of "02" marked
// with it, the stock's ikol holding its material. The same size and seed
// give the same containers.
void generateWorkshop(data::Database &trade, data::Database &service, const WorkshopSize &size);

// Changed whenever the workshop generator writes other rows.
inline constexpr int kWorkshopGeneratorVersion = 1;

}  // namespace bench
