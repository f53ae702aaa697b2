// The stock recompute of warehouse "01" to today on a generated container,
// beside one plain SQL aggregate that sums the same lines per article under
// the same settings (what the engine needs just to read them). Both engines.
// The ratio recompute / aggregate comes from runs taken in pairs, the two
// going first in turn, so that a machine whose speed comes and goes weighs
// on both alike: the median of the pairs' ratios is printed per engine at the end
// (--pairs=N, 15 by default). The container's size comes from the command line
// (--articles=N --warehouses=N --lines=N; by default 50,000, 10 and
// 1,000,000) and is generated once into bench-data/. The PostgreSQL server is
// the one named by ROBNO_PG_INFO, or one with normal durability started here.

#include "container.h"
#include "common/trade/recompute.h"
#include "common/trade/valuation.h"
#include "lagerko/proc/session.h"
#include "postgresserver.h"
#include "testdb.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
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

// The figures the recompute writes, summed per article over the same lines
// in one statement, each line valued as lineValuations values it (rounded
// line by line) and passing NULL to the sums it does not move: the best
// single statement for what the engine needs just to read and sum them.
QString linesQuery()
{
    QStringList branches;
    for (const lagerko::LineValuation &v : lagerko::lineValuations()) {
        const QString value = QStringLiteral("ROUND(kolicina * %1, 2)").arg(lagerko::priceColumn(v.price));
        const QString figures = v.side == lagerko::StockSide::Receipt
                                    ? QStringLiteral("kolicina, %1, NULL, NULL, NULL").arg(value)
                                    : QStringLiteral("NULL, NULL, kolicina, %1, %2")
                                          .arg(value, v.sold ? QStringLiteral("kolicina") : QStringLiteral("NULL"));
        branches << QStringLiteral("SELECT sifrob, %1 FROM %2 WHERE %3 = ? AND datum <= ?").arg(figures, v.table, v.warehouse);
    }
    branches.prepend(QStringLiteral("SELECT CAST(NULL AS VARCHAR(13)) AS sifrob, CAST(NULL AS NUMERIC) AS uk, "
                                    "CAST(NULL AS NUMERIC) AS uv, CAST(NULL AS NUMERIC) AS ik, CAST(NULL AS NUMERIC) AS iv, "
                                    "CAST(NULL AS NUMERIC) AS pr WHERE 1 = 0"));
    return branches.join(QStringLiteral(" UNION ALL "));
}
const QString kAggregate = QStringLiteral("SELECT sifrob, SUM(uk), SUM(uv), SUM(ik), SUM(iv), SUM(pr) FROM (%1) l GROUP BY sifrob")
                               .arg(linesQuery());

QVariantList aggregateBinds()
{
    QVariantList binds;
    for (size_t i = 0; i < lagerko::lineValuations().size(); ++i)
        binds << kWarehouse << QDate::currentDate();
    return binds;
}

long long linesOf(const data::Database &db)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM (%1) l").arg(linesQuery()), aggregateBinds()).toLongLong();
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

// The aggregate under the settings the recompute runs with, in a
// transaction as the recompute's.
int runAggregate(Container &c)
{
    static const QVariantList binds = aggregateBinds();
    data::Database &db = *c.s.korvan;
    data::Transaction tx(db);
    for (const QString &setting : db.dialect().largeAggregateSettings())
        db.exec(setting);
    int rows = 0;
    {
        QSqlQuery q = db.exec(kAggregate, binds);
        while (q.next())
            ++rows;
    }
    tx.commit();
    return rows;
}

// Puts the warehouse's figures out of step, so that the recompute writes
// every stock row with lines.
void unsettle(Container &c)
{
    c.s.korvan->exec(QStringLiteral("UPDATE zalihe SET ukol = ukol + 1, ivrednost = ivrednost + 1 WHERE magacin = ?"),
                     {kWarehouse});
}

// The housekeeping after so many writes (the log's checkpoint, the old row
// versions), done before the next run, not during it.
void settle(Container &c, data::Driver driver)
{
    c.s.korvan->exec(driver == data::Driver::Sqlite ? QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")
                                                    : QStringLiteral("VACUUM zalihe"));
}

void BM_Recompute(benchmark::State &state, data::Driver driver)
{
    Container &c = containers.at(driver);
    for (auto _ : state)
        if (!trade::azuriraj(c.s, kWarehouse, QDate::currentDate()))
            state.SkipWithError("recompute refused");
}

// The same after the warehouse's figures were put out of step, so that every
// stock row with lines is written.
void BM_RecomputeEveryRowChanged(benchmark::State &state, data::Driver driver)
{
    Container &c = containers.at(driver);
    for (auto _ : state) {
        state.PauseTiming();
        unsettle(c);
        state.ResumeTiming();
        if (!trade::azuriraj(c.s, kWarehouse, QDate::currentDate()))
            state.SkipWithError("recompute refused");
        state.PauseTiming();
        settle(c, driver);
        state.ResumeTiming();
    }
}

void BM_PlainAggregate(benchmark::State &state, data::Driver driver)
{
    Container &c = containers.at(driver);
    for (auto _ : state)
        benchmark::DoNotOptimize(runAggregate(c));
}

BENCHMARK_CAPTURE(BM_Recompute, Sqlite, data::Driver::Sqlite)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_RecomputeEveryRowChanged, Sqlite, data::Driver::Sqlite)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_PlainAggregate, Sqlite, data::Driver::Sqlite)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_Recompute, Postgres, data::Driver::Postgres)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_RecomputeEveryRowChanged, Postgres, data::Driver::Postgres)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_PlainAggregate, Postgres, data::Driver::Postgres)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1)->Repetitions(5)->ReportAggregatesOnly(true);

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// `pairs` runs of one aggregate and one recompute, which goes first taking
// turns (every stock row written when `everyRow`): the medians of each and
// of the pairs' ratios.
void pairedRuns(data::Driver driver, int pairs, bool everyRow)
{
    Container &c = containers.at(driver);
    std::vector<double> aggregate, recompute, ratio;
    const auto timeAggregate = [&] {
        QElapsedTimer t;
        t.start();
        runAggregate(c);
        aggregate.push_back(t.nsecsElapsed() / 1e6);
    };
    for (int i = 0; i < pairs; ++i) {
        if (i % 2 == 0)
            timeAggregate();
        if (everyRow)
            unsettle(c);
        QElapsedTimer t;
        t.start();
        if (!trade::azuriraj(c.s, kWarehouse, QDate::currentDate())) {
            std::printf("%s: recompute refused\n", testsupport::driverName(driver));
            return;
        }
        recompute.push_back(t.nsecsElapsed() / 1e6);
        if (everyRow)
            settle(c, driver);
        if (i % 2 == 1)
            timeAggregate();
        ratio.push_back(recompute.back() / aggregate.back());
    }
    std::printf("%s, %d pairs%s: plain aggregate %.1f ms, recompute %.1f ms, ratio %.2f (%.2f to %.2f)\n",
                testsupport::driverName(driver), pairs, everyRow ? ", every stock row written" : "", median(aggregate),
                median(recompute), median(ratio), *std::min_element(ratio.begin(), ratio.end()),
                *std::max_element(ratio.begin(), ratio.end()));
}

// --zalihe-fill=N: on PostgreSQL, the stock table repacked with pages filled
// to N % first, leaving room for the rewritten rows beside the old ones.
int fillFactor = 0;

void repackStock(Container &c)
{
    c.s.korvan->exec(QStringLiteral("ALTER TABLE zalihe SET (fillfactor = %1)").arg(fillFactor));
    c.s.korvan->exec(QStringLiteral("VACUUM FULL zalihe"));
    c.s.korvan->exec(QStringLiteral("ANALYZE zalihe"));
}

int pairsFromArgs(int &argc, char **argv)
{
    int pairs = 15;
    int kept = 1;
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--pairs=", 8) == 0)
            pairs = std::max(std::atoi(argv[i] + 8), 1);
        else if (std::strncmp(argv[i], "--zalihe-fill=", 14) == 0)
            fillFactor = std::clamp(std::atoi(argv[i] + 14), 10, 100);
        else
            argv[kept++] = argv[i];
    argc = kept;
    return pairs;
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);  // SQL drivers and the compiled-in schema need it
    const bench::GeneratorSize size = bench::sizeFromArgs(argc, argv);
    const int pairs = pairsFromArgs(argc, argv);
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
    if (fillFactor)
        repackStock(containers.at(data::Driver::Postgres));
    std::printf("container: %s\n", bench::describe(size).c_str());
    benchmark::RunSpecifiedBenchmarks();
    for (data::Driver driver : testsupport::kDrivers)
        for (bool everyRow : {false, true})
            pairedRuns(driver, pairs, everyRow);
    benchmark::Shutdown();
    containers.clear();
    return 0;
}
