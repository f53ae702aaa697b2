// The stock recompute of warehouse "01" to today on a generated container,
// beside one plain SQL aggregate that sums the same lines per article (what
// the engine needs just to read them). Both engines; the ratio recompute /
// aggregate is printed per engine at the end. The container's size comes from
// the command line (--articles=N --warehouses=N --lines=N; by default 50,000,
// 10 and 1,000,000) and is generated once into bench-data/. The PostgreSQL
// server is the one named by ROBNO_PG_INFO, or one with normal durability
// started here.

#include "container.h"
#include "lagerko/proc/azuriraj.h"
#include "postgresserver.h"
#include "testdb.h"

#include <QCoreApplication>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

class SilentPrompts : public lagerko::UserPrompts {
public:
    void message(const QString &, const QString &) override {}
    bool retryLock(const QString &) override { return true; }
    bool askMasterPassword() override { return false; }
};

const QString kWarehouse = QStringLiteral("01");

// The figures the recompute writes, summed per article over the same lines:
// received and issued quantities and values, and the quantity sold.
const char *const kLines = R"(
              SELECT sifrob, kolicina AS uk, kolicina * ncena AS uv, 0 AS ik, 0 AS iv, 0 AS pr
                FROM kalkstav WHERE magacin = ? AND datum <= ?
    UNION ALL SELECT sifrob, kolicina, kolicina * ncena, 0, 0, 0 FROM mskalkstav WHERE magacinz = ? AND datum <= ?
    UNION ALL SELECT sifrob, kolicina, kolicina * ncena, 0, 0, 0 FROM vrdstav WHERE magacin = ? AND datum <= ?
    UNION ALL SELECT sifrob, kolicina, kolicina * ncena, 0, 0, 0 FROM lomstav WHERE magacin = ? AND datum <= ?
    UNION ALL SELECT sifrob, 0, 0, kolicina, kolicina * ncena, kolicina FROM fakstav WHERE magacin = ? AND datum <= ?
    UNION ALL SELECT sifrob, 0, 0, kolicina, kolicina * pcena, kolicina FROM ifakstav WHERE magacin = ? AND datum <= ?
    UNION ALL SELECT sifrob, 0, 0, kolicina, kolicina * pcena, kolicina FROM revstav WHERE magacin = ? AND datum <= ?
    UNION ALL SELECT sifrob, 0, 0, kolicina, kolicina * pcena, kolicina FROM vrkstav WHERE magacin = ? AND datum <= ?
    UNION ALL SELECT sifrob, 0, 0, kolicina, kolicina * ncena, 0 FROM mskalkstav WHERE magacin = ? AND datum <= ?
    UNION ALL SELECT sifrob, 0, 0, kolicina, kolicina * pcena, kolicina FROM kalostav WHERE magacin = ? AND datum <= ?
)";
const QString kAggregate = QStringLiteral("SELECT sifrob, SUM(uk), SUM(uv), SUM(ik), SUM(iv), SUM(pr) FROM (%1) l GROUP BY sifrob")
                               .arg(QString::fromLatin1(kLines));
constexpr int kAggregatePairs = 10;

QVariantList aggregateBinds()
{
    QVariantList binds;
    for (int i = 0; i < kAggregatePairs; ++i)
        binds << kWarehouse << QDate::currentDate();
    return binds;
}

long long linesOf(const data::Database &db)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM (%1) l").arg(QString::fromLatin1(kLines)), aggregateBinds())
        .toLongLong();
}

struct Container {
    SilentPrompts ui;
    lagerko::Session s;
};
std::map<data::Driver, Container> containers;

void makeContainers(const bench::GeneratorSize &size)
{
    for (data::Driver driver : testsupport::kDrivers) {
        Container &c = containers[driver];
        c.s.korvan = std::make_unique<data::Database>(bench::cachedContainer(driver, size));
        bench::upgradeContainer(*c.s.korvan);
        c.s.prompts = &c.ui;
        std::fprintf(stderr, "%s: warehouse %s has %lld lines\n", testsupport::driverName(driver), qPrintable(kWarehouse),
                     linesOf(*c.s.korvan));
    }
}

void BM_Recompute(benchmark::State &state, data::Driver driver)
{
    Container &c = containers.at(driver);
    for (auto _ : state)
        if (!lagerko::azuriraj(c.s, kWarehouse, QDate::currentDate()))
            state.SkipWithError("recompute refused");
}

// The same after the warehouse's figures were put out of step, so that every
// stock row with lines is written.
void BM_RecomputeEveryRowChanged(benchmark::State &state, data::Driver driver)
{
    Container &c = containers.at(driver);
    for (auto _ : state) {
        state.PauseTiming();
        c.s.korvan->exec(QStringLiteral("UPDATE zalihe SET ukol = ukol + 1, ivrednost = ivrednost + 1 WHERE magacin = ?"),
                         {kWarehouse});
        state.ResumeTiming();
        if (!lagerko::azuriraj(c.s, kWarehouse, QDate::currentDate()))
            state.SkipWithError("recompute refused");
    }
}

void BM_PlainAggregate(benchmark::State &state, data::Driver driver)
{
    Container &c = containers.at(driver);
    const QVariantList binds = aggregateBinds();
    const QString &sql = kAggregate;
    for (auto _ : state) {
        QSqlQuery q = c.s.korvan->exec(sql, binds);
        int rows = 0;
        while (q.next())
            ++rows;
        benchmark::DoNotOptimize(rows);
    }
}

BENCHMARK_CAPTURE(BM_Recompute, Sqlite, data::Driver::Sqlite)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_RecomputeEveryRowChanged, Sqlite, data::Driver::Sqlite)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_PlainAggregate, Sqlite, data::Driver::Sqlite)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_Recompute, Postgres, data::Driver::Postgres)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_RecomputeEveryRowChanged, Postgres, data::Driver::Postgres)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_PlainAggregate, Postgres, data::Driver::Postgres)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1)->Repetitions(5)->ReportAggregatesOnly(true);

// The console report, keeping each run's time for the ratio.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> times;  // name -> median real time per iteration, ms
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &r : runs)
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")
                times[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);  // SQL drivers and the compiled-in schema need it
    const bench::GeneratorSize size = bench::sizeFromArgs(argc, argv);
    // Repetitions of the benchmarks interleaved, so a load that comes and goes
    // weighs on all of them alike.
    std::vector<char *> args(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave);
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());

    bench::PostgresServer server;
    if (!server.ready())
        return 1;
    makeContainers(size);
    std::printf("container: %s\n", bench::describe(size).c_str());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char *engine : {"Sqlite", "Postgres"}) {
        auto time = [&](const char *name) {
            const std::string prefix = std::string(name) + '/' + engine + '/';
            for (const auto &[key, ms] : reporter.times)
                if (key.rfind(prefix, 0) == 0)
                    return ms;
            return 0.0;
        };
        const double aggregate = time("BM_PlainAggregate");
        if (aggregate <= 0)
            continue;
        std::printf("%s: plain aggregate %.1f ms; recompute %.1f ms (ratio %.2f), every row changed %.1f ms (ratio %.2f)\n",
                    engine, aggregate, time("BM_Recompute"), time("BM_Recompute") / aggregate,
                    time("BM_RecomputeEveryRowChanged"), time("BM_RecomputeEveryRowChanged") / aggregate);
    }
    benchmark::Shutdown();
    containers.clear();
    return 0;
}
