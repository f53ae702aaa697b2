// The sales reports on the report container (50,000 articles, 10
// warehouses, 1,000,000 lines of the other kinds and 1,000,000 goods-invoice
// lines since 2021): sales by quantity with the missed demand and the goods
// on output over the last year, and the goods without movement in the last
// month over every article. Both engines; the PostgreSQL server is the one
// named by ROBNO_PG_INFO, or one started here. The size comes from the
// command line (--articles=N --warehouses=N --lines=N --invoice-lines=N) and
// the container is generated once into bench-data/.

#include "reportbench.h"
#include "lagerko/proc/reports/goodsonoutput.h"
#include "lagerko/proc/reports/salesbyquantity.h"
#include "lagerko/proc/reports/slowgoods.h"
#include "testdb.h"


#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <map>
#include <memory>

namespace {

using namespace Qt::StringLiterals;
using core::Decimal;

std::map<data::Driver, std::unique_ptr<data::Database>> containers;

const QDate today = QDate::currentDate();
const QDate yearAgo = today.addYears(-1).addDays(1);
const QDate monthAgo = today.addMonths(-1).addDays(1);

using Build = std::function<qsizetype(const data::Database &)>;

const std::map<std::string, Build> &reports()
{
    static const std::map<std::string, Build> all{
        {"prokol", [](const data::Database &db) { return lagerko::prokol(db, {u"01"_s, yearAgo, today, {}, false}).size(); }},
        {"robizl", [](const data::Database &db) {
             return lagerko::goodsOnOutput(db, lagerko::robizlQuery(u"01"_s, yearAgo, today, false, Decimal(117), Decimal(20),
                                                                    Decimal(20)))
                 .size();
         }},
        // over a year every article was sold: a month
        {"nekurentna", [](const data::Database &db) { return lagerko::nekurentna(db, monthAgo, today, {}).size(); }},
    };
    return all;
}

void BM_Report(benchmark::State &state, data::Driver driver, const std::string &name)
{
    data::Database &db = *containers.at(driver);
    const Build &build = reports().at(name);
    // the generated stock rows hold no quantity: give every article of "01"
    // one piece in a unit that is rolled back, so the container stays as it was
    data::Transaction unit(db);
    if (name == "nekurentna")
        db.exec(u"UPDATE zalihe SET ukol = ikol + 1 WHERE magacin = '01'"_s);
    qsizetype rows = 0;
    for (auto _ : state)
        rows = build(db);
    if (rows == 0)
        state.SkipWithError("no rows");
    state.counters["rows"] = double(rows);
}

}  // namespace

int main(int argc, char **argv)
{
    return bench::runReportBenchmarks(
        argc, argv,
        [](const bench::GeneratorSize &size) {
            for (data::Driver driver : testsupport::kDrivers) {
                containers[driver] = std::make_unique<data::Database>(bench::cachedContainer(driver, size));
                bench::upgradeContainer(*containers[driver]);
            }
        },
        [](data::Driver driver, const std::string &engine) {
            for (const auto &[name, build] : reports())
                bench::timedInMilliseconds(
                    benchmark::RegisterBenchmark(("SalesReport/" + name + "/" + engine).c_str(), BM_Report, driver, name));
        },
        [] { containers.clear(); });
}
