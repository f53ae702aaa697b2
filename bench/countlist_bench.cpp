// The count list of warehouse "01" (every stock row, with its article's name
// and unit) on a generated container (by default 50,000 articles, 10
// warehouses and 1,000,000 lines), with and without "Samo roba sa prometom".
// Both engines; the PostgreSQL server is the one named by ROBNO_PG_INFO, or
// one with normal durability started here. The container's size comes from
// the command line (--articles=N --warehouses=N --lines=N) and is generated
// once into bench-data/.

#include "container.h"
#include "lagerko/proc/stock/countlist.h"
#include "postgresserver.h"
#include "testdb.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>

namespace {

using namespace Qt::StringLiterals;

const QString kWarehouse = u"01"_s;

std::map<data::Driver, std::unique_ptr<data::Database>> containers;

void BM_CountList(benchmark::State &state, data::Driver driver, bool moved)
{
    const data::Database &db = *containers.at(driver);
    qsizetype rows = 0;
    for (auto _ : state)
        rows = lagerko::popisne(db, kWarehouse, moved, true).size();
    state.counters["rows"] = double(rows);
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
        std::fprintf(stderr, "%s: warehouse %s has %lld stock rows\n", testsupport::driverName(driver), qPrintable(kWarehouse),
                     db->scalar(u"SELECT COUNT(*) FROM zalihe WHERE magacin = ?"_s, {kWarehouse}).toLongLong());
        containers[driver] = std::move(db);
        const std::string engine = testsupport::driverName(driver);
        for (const bool moved : {false, true})
            benchmark::RegisterBenchmark(("CountList/" + std::string(moved ? "moved/" : "all/") + engine).c_str(), BM_CountList,
                                         driver, moved)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    containers.clear();
    return 0;
}
