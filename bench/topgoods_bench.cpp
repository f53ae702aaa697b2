// The article top lists on the report container (50,000 articles, 10
// warehouses, 1,000,000 lines of the other kinds and 1,000,000 goods-invoice
// lines since 2021): a year of the top list of goods, of the busiest
// customer against everybody (also with every article of roba), of the
// allowance list and of the turnover and margin by manufacturer, and the
// goods of the largest manufacturer. Both engines; the PostgreSQL server is
// the one named by ROBNO_PG_INFO, or one started here. The size comes from
// the command line (--articles=N --warehouses=N --lines=N --invoice-lines=N)
// and the container is generated once into bench-data/.

#include "reportbench.h"
#include "lagerko/proc/analysis/allowance.h"
#include "lagerko/proc/analysis/manufacturerturnover.h"
#include "lagerko/proc/analysis/toparticles.h"
#include "testdb.h"


#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <map>
#include <memory>

namespace {

using namespace Qt::StringLiterals;
using core::Decimal;

struct Container {
    std::unique_ptr<data::Database> db;
    QString busiest;  // the partner with the most goods-invoice lines
    QString largest;  // the manufacturer with the most articles
};
std::map<data::Driver, Container> containers;

void openContainers(const bench::GeneratorSize &size)
{
    for (data::Driver driver : testsupport::kDrivers) {
        Container c;
        c.db = std::make_unique<data::Database>(bench::cachedContainer(driver, size));
        bench::upgradeContainer(*c.db);
        c.busiest = c.db->scalar(u"SELECT kupdob FROM fakstav GROUP BY kupdob ORDER BY COUNT(*) DESC, kupdob LIMIT 1"_s).toString();
        c.largest = c.db->scalar(u"SELECT proizvod FROM roba WHERE proizvod <> '' GROUP BY proizvod "
                                 "ORDER BY COUNT(*) DESC, proizvod LIMIT 1"_s)
                        .toString();
        std::fprintf(stderr, "%s: %lld goods-invoice lines, %lld costing lines; the busiest partner %s, the largest manufacturer %s\n",
                     testsupport::driverName(driver), c.db->scalar(u"SELECT COUNT(*) FROM fakstav"_s).toLongLong(),
                     c.db->scalar(u"SELECT COUNT(*) FROM kalkstav"_s).toLongLong(), qPrintable(c.busiest), qPrintable(c.largest));
        containers[driver] = std::move(c);
    }
}

const QDate today = QDate::currentDate();
const QDate yearAgo = today.addYears(-1).addDays(1);

using Build = std::function<qsizetype(const Container &)>;

const std::map<std::string, Build> &reports()
{
    static const std::map<std::string, Build> all{
        {"toprob1", [](const Container &c) { return lagerko::toprob1(*c.db, {}, yearAgo, today).rows.size(); }},
        {"toprob-busiest",
         [](const Container &c) { return lagerko::toprob(*c.db, {.kupdob = c.busiest}, yearAgo, today).svi.size(); }},
        {"toprob-busiest-neprodavana",
         [](const Container &c) {
             return lagerko::toprob(*c.db, {.kupdob = c.busiest, .neprodavana = true}, yearAgo, today).svi.size();
         }},
        {"toprob3", [](const Container &c) { return lagerko::toprob3(*c.db, {}, yearAgo, today, Decimal(2)).rows.size(); }},
        {"proproiz", [](const Container &c) { return lagerko::proproiz(*c.db, yearAgo, today).rows.size(); }},
        {"toppro-largest",
         [](const Container &c) { return lagerko::toppro(*c.db, c.largest, yearAgo, today, Decimal(117)).size(); }},
    };
    return all;
}

void BM_Report(benchmark::State &state, data::Driver driver, const std::string &name)
{
    const Container &c = containers.at(driver);
    const Build &build = reports().at(name);
    qsizetype rows = 0;
    for (auto _ : state)
        rows = build(c);
    if (rows == 0)
        state.SkipWithError("no rows");
    state.counters["rows"] = double(rows);
}

}  // namespace

int main(int argc, char **argv)
{
    return bench::runReportBenchmarks(
        argc, argv, openContainers,
        [](data::Driver driver, const std::string &engine) {
            for (const auto &[name, build] : reports())
                bench::timedInMilliseconds(
                    benchmark::RegisterBenchmark(("TopGoods/" + name + "/year/" + engine).c_str(), BM_Report, driver, name));
        },
        [] { containers.clear(); });
}
