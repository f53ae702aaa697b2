// "Lager lista" of warehouse "01" and "Maloprodajne cene" on a generated
// container (by default 50,000 articles, 10 warehouses and 1,000,000
// lines): the whole build of each, as the window's "Napravi" reads it. Both
// engines; the PostgreSQL server is the one named by ROBNO_PG_INFO, or one
// started here. The container's size comes from the command line
// (--articles=N --warehouses=N --lines=N) and is generated once into
// bench-data/.

#include "container.h"
#include "lagerko/proc/stock/maloprod.h"
#include "lagerko/proc/stock/stocklist.h"
#include "postgresserver.h"
#include "testdb.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>

namespace {

using namespace Qt::StringLiterals;

std::map<data::Driver, std::unique_ptr<data::Database>> containers;

void BM_StockList(benchmark::State &state, data::Driver driver)
{
    const data::Database &db = *containers.at(driver);
    qsizetype rows = 0;
    for (auto _ : state)
        rows = lagerko::lagerLista(db, {u"01"_s, {}, {}, {}}).size();
    state.counters["rows"] = double(rows);
}

// The same with both quantity filters on: what is timed is the read, not
// the rows kept.
void BM_StockListBounds(benchmark::State &state, data::Driver driver)
{
    const data::Database &db = *containers.at(driver);
    qsizetype rows = 0;
    for (auto _ : state)
        rows = lagerko::lagerLista(db, {u"01"_s, {}, {}, {true, 5, true, 100}}).size();
    state.counters["rows"] = double(rows);
}

void BM_RetailList(benchmark::State &state, data::Driver driver)
{
    const data::Database &db = *containers.at(driver);
    qsizetype rows = 0;
    for (auto _ : state)
        rows = lagerko::maloprodajneCene(db, {}).size();
    state.counters["rows"] = double(rows);
}

void registerAll()
{
    for (data::Driver driver : testsupport::kDrivers) {
        const std::string engine = testsupport::driverName(driver);
        auto ms = [](benchmark::internal::Benchmark *b) { b->Unit(benchmark::kMillisecond)->UseRealTime(); };
        ms(benchmark::RegisterBenchmark(("StockList/" + engine).c_str(), BM_StockList, driver));
        ms(benchmark::RegisterBenchmark(("StockList/bounds/" + engine).c_str(), BM_StockListBounds, driver));
        ms(benchmark::RegisterBenchmark(("RetailList/" + engine).c_str(), BM_RetailList, driver));
    }
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const bench::GeneratorSize size = bench::sizeFromArgs(argc, argv);
    benchmark::Initialize(&argc, argv);
    bench::PostgresServer server;
    if (!server.ready())
        return 1;
    std::fprintf(stderr, "container: %s\n", bench::describe(size).c_str());
    for (data::Driver driver : testsupport::kDrivers) {
        auto db = std::make_unique<data::Database>(bench::cachedContainer(driver, size));
        bench::upgradeContainer(*db);
        std::fprintf(stderr, "%s: %lld articles, %lld stock rows in 01\n", testsupport::driverName(driver),
                     db->scalar(u"SELECT COUNT(*) FROM roba"_s).toLongLong(),
                     db->scalar(u"SELECT COUNT(*) FROM zalihe WHERE magacin = '01'"_s).toLongLong());
        containers[driver] = std::move(db);
    }
    registerAll();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    containers.clear();
    return 0;
}
