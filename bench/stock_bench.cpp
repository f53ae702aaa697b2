// One stock issue with its commit, on SQLite and on PostgreSQL, with one and
// with eight workstations writing at once (the same article, or one each), on
// a generated container (--articles=N --warehouses=N --lines=N; by default
// 50,000, 10 and 1,000,000, generated once into bench-data/). Every issue's
// time is kept: at the end each run prints its median, 99th percentile and
// worst issue. The PostgreSQL server is the one named by ROBNO_PG_INFO, or
// one with normal durability started here.

#include "container.h"
#include "lagerko/proc/stock.h"
#include "postgresserver.h"
#include "testdb.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

class RetryingPrompts : public lagerko::UserPrompts {
public:
    void message(const QString &, const QString &) override {}
    bool retryLock(const QString &) override { return true; }
    bool askMasterPassword() override { return false; }
};

data::ConnectionParams containers[2];

const data::ConnectionParams &container(data::Driver driver)
{
    return containers[driver == data::Driver::Sqlite ? 0 : 1];
}

// Each issue's time in ms, per run ("engine, writers, articles").
std::mutex latencyLock;
std::map<std::string, std::vector<double>> latencies;

// range(0): 0 every writer issues the same article, 1 each its own.
void issue(benchmark::State &state, data::Driver driver)
{
    data::Database conn(container(driver));  // opened in the writer's own thread
    RetryingPrompts ui;
    const QString sifra = QString::number(1 + (state.range(0) ? state.thread_index() : 0)).rightJustified(6, u'0');
    const core::Decimal kolicina = core::Decimal::fromString(u"1.5");
    const core::Decimal cena = core::Decimal::fromString(u"120.35");
    std::vector<double> mine;
    mine.reserve(state.max_iterations);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        data::UnitOfWork uow = data::pripremi(conn, ui);
        if (!lagerko::zizlaz(uow, u"ifakstav", QStringLiteral("01"), sifra, kolicina, 0, cena) || !data::upisi(uow))
            state.SkipWithError("issue not written");
        mine.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    const std::string key = std::string(testsupport::driverName(driver)) + ", " + std::to_string(state.threads())
                            + (state.threads() == 1 ? " writer" : " writers")
                            + (state.range(0) ? ", one article each" : ", one article");
    const std::lock_guard guard(latencyLock);
    auto &all = latencies[key];
    all.insert(all.end(), mine.begin(), mine.end());
}

void BM_ZizlazSqlite(benchmark::State &state)
{
    issue(state, data::Driver::Sqlite);
}
void BM_ZizlazPostgres(benchmark::State &state)
{
    issue(state, data::Driver::Postgres);
}

// Time per issue with its commit, the median over repetitions. With several
// writers it is the wall time over all writers' issues (the inverse of the
// throughput); each writer then waits that times the number of writers.
BENCHMARK(BM_ZizlazSqlite)->Arg(0)->Threads(1)->Threads(8)->Iterations(400)->Repetitions(9)
    ->ReportAggregatesOnly(true)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ZizlazSqlite)->Arg(1)->Threads(8)->Iterations(400)->Repetitions(9)
    ->ReportAggregatesOnly(true)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ZizlazPostgres)->Arg(0)->Threads(1)->Threads(8)->Iterations(400)->Repetitions(9)
    ->ReportAggregatesOnly(true)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ZizlazPostgres)->Arg(1)->Threads(8)->Iterations(400)->Repetitions(9)
    ->ReportAggregatesOnly(true)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);  // SQL drivers and the compiled-in schema need it
    const bench::GeneratorSize size = bench::sizeFromArgs(argc, argv);
    benchmark::Initialize(&argc, argv);

    bench::PostgresServer server;
    if (!server.ready())
        return 1;
    for (data::Driver driver : testsupport::kDrivers) {
        data::ConnectionParams &p = containers[driver == data::Driver::Sqlite ? 0 : 1];
        p = bench::cachedContainer(driver, size);
        data::Database db(p);
        bench::upgradeContainer(db);
    }
    std::printf("container: %s\n", bench::describe(size).c_str());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("\n%-44s %8s %8s %8s %8s\n", "issue + commit, ms", "issues", "median", "p99", "worst");
    for (auto &[key, ms] : latencies) {
        std::sort(ms.begin(), ms.end());
        const auto at = [&](double q) { return ms[std::min(ms.size() - 1, static_cast<size_t>(q * ms.size()))]; };
        std::printf("%-44s %8zu %8.2f %8.2f %8.2f\n", key.c_str(), ms.size(), at(0.5), at(0.99), ms.back());
    }
    return 0;
}
