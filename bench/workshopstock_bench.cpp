// The workshop's stock list ("Lager lista") of one warehouse on a generated
// container (--articles=N --warehouses=N --lines=N; by default 50,000, 10
// and 1,000,000, generated once into bench-data/), with both quantity tests
// off and with one on. Both engines; the PostgreSQL server is the one named
// by ROBNO_PG_INFO, or one with normal durability started here.

#include "container.h"
#include "postgresserver.h"
#include "testdb.h"
#include "zuzaro/proc/stock/stock.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>

namespace {

using namespace Qt::StringLiterals;

const QString kWarehouse = u"01"_s;

std::map<data::Driver, std::unique_ptr<data::Database>> containers;

void BM_StockList(benchmark::State &state, data::Driver driver, bool filtered)
{
    const data::Database &db = *containers.at(driver);
    const zuzaro::StockFilter filter{.manjaOn = filtered, .manja = 10};
    qsizetype rows = 0, carried = 0;
    for (auto _ : state) {
        const QList<QVariantMap> list = zuzaro::llista(db, kWarehouse, filter);
        rows = list.size();
        carried = 0;
        for (const QVariantMap &r : list)
            carried += r.value(u"kod"_s).toInt();
    }
    state.counters["rows"] = double(rows);
    state.counters["carried"] = double(carried);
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
    try {
        for (data::Driver driver : testsupport::kDrivers) {
            auto db = std::make_unique<data::Database>(bench::cachedContainer(driver, size));
            bench::upgradeContainer(*db);
            std::fprintf(stderr, "%s: %s, %lld stock rows in %s\n", testsupport::driverName(driver),
                         bench::describe(size).c_str(),
                         db->scalar(u"SELECT COUNT(*) FROM zalihe WHERE magacin = ?"_s, {kWarehouse}).toLongLong(),
                         qPrintable(kWarehouse));
            containers[driver] = std::move(db);
        }
    } catch (const core::AppError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    for (data::Driver driver : testsupport::kDrivers) {
        const std::string engine = testsupport::driverName(driver);
        for (const bool filtered : {false, true})
            benchmark::RegisterBenchmark(("StockList" + std::string(filtered ? "/manja10/" : "/all/") + engine).c_str(),
                                         BM_StockList, driver, filtered)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    containers.clear();
    return 0;
}
