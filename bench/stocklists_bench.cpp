// The trade book, the stock list on a date, the automatic levelling and the
// regeneration of warehouse "01" on a generated container (by default
// 50,000 articles, 10 warehouses and 1,000,000 lines since 2021, each line
// of a whole document): the book and the list for the last year, the
// generation for the last year, the regeneration over every date. Both
// engines; the PostgreSQL server is the one named by ROBNO_PG_INFO, or one
// with normal durability started here. The generation and the regeneration
// run inside a unit that is rolled back, so the container stays as it was
// (what is timed is all of their work but the final commit). The container's
// size comes from the command line (--articles=N --warehouses=N --lines=N)
// and is generated once into bench-data/.

#include "container.h"
#include "lagerko/proc/stock/autolevelling.h"
#include "lagerko/proc/stock/tradebook.h"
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

struct QuietPrompts : lagerko::UserPrompts {
    void message(const QString &, const QString &) override {}
    bool retryLock(const QString &) override { return false; }
    bool askMasterPassword() override { return false; }
};

struct Workstation {
    QuietPrompts prompts;
    lagerko::Session s;
};
std::map<data::Driver, std::unique_ptr<Workstation>> workstations;

void makeWorkstations(const bench::GeneratorSize &size)
{
    for (data::Driver driver : testsupport::kDrivers) {
        auto w = std::make_unique<Workstation>();
        w->s.korvan = std::make_unique<data::Database>(bench::cachedContainer(driver, size));
        bench::upgradeContainer(*w->s.korvan);
        w->s.prompts = &w->prompts;
        const data::Database &db = *w->s.korvan;
        qint64 lines = 0;
        for (const char *t : {"kalkstav", "mskalkstav", "vrdstav", "lomstav", "fakstav", "ifakstav", "revstav", "vrkstav", "kalostav"})
            lines += db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE magacin = ?").arg(QString::fromLatin1(t)), {kWarehouse})
                         .toLongLong();
        std::fprintf(stderr, "%s: warehouse %s has %lld lines, %lld stock rows\n", testsupport::driverName(driver),
                     qPrintable(kWarehouse), lines,
                     db.scalar(u"SELECT COUNT(*) FROM zalihe WHERE magacin = ?"_s, {kWarehouse}).toLongLong());
        workstations[driver] = std::move(w);
    }
}

const QDate kToday = QDate::currentDate();
const QDate kYearAgo = kToday.addYears(-1);

void BM_TradeBook(benchmark::State &state, data::Driver driver)
{
    const data::Database &db = *workstations.at(driver)->s.korvan;
    qsizetype rows = 0;
    for (auto _ : state)
        rows = lagerko::bookRows(db, kWarehouse, kYearAgo, kToday).size();
    state.counters["rows"] = double(rows);
}

void BM_StockOnDate(benchmark::State &state, data::Driver driver)
{
    const data::Database &db = *workstations.at(driver)->s.korvan;
    qsizetype rows = 0;
    for (auto _ : state)
        rows = lagerko::stockOnDate(db, kWarehouse, kYearAgo, kYearAgo.addMonths(6)).rows.size();
    state.counters["rows"] = double(rows);
}

// A run in a unit rolled back afterwards.
template <class Run>
void rolledBack(lagerko::Session &s, benchmark::State &state, Run run)
{
    for (auto _ : state) {
        data::Transaction outer(*s.korvan);
        if (!run())
            state.SkipWithError("the run wrote nothing");
        state.PauseTiming();
        state.counters["lines"] =
            double(s.korvan->scalar(u"SELECT COUNT(*) FROM vpnivstav WHERE magacin = ?"_s, {kWarehouse}).toLongLong() +
                   s.korvan->scalar(u"SELECT COUNT(*) FROM nivstav WHERE magacin = ?"_s, {kWarehouse}).toLongLong());
        state.ResumeTiming();
    }
}

void BM_Generation(benchmark::State &state, data::Driver driver)
{
    lagerko::Session &s = workstations.at(driver)->s;
    rolledBack(s, state, [&] { return lagerko::nivelisi(s, kWarehouse, kYearAgo, kToday); });
}

void BM_Regeneration(benchmark::State &state, data::Driver driver)
{
    lagerko::Session &s = workstations.at(driver)->s;
    rolledBack(s, state, [&] { return lagerko::anivel(s, kWarehouse); });
}

void registerAll()
{
    for (data::Driver driver : testsupport::kDrivers) {
        const std::string engine = testsupport::driverName(driver);
        auto ms = [](benchmark::internal::Benchmark *b) { b->Unit(benchmark::kMillisecond)->UseRealTime(); };
        ms(benchmark::RegisterBenchmark(("TradeBook/year/" + engine).c_str(), BM_TradeBook, driver));
        ms(benchmark::RegisterBenchmark(("StockOnDate/" + engine).c_str(), BM_StockOnDate, driver));
        ms(benchmark::RegisterBenchmark(("Generation/year/" + engine).c_str(), BM_Generation, driver));
        ms(benchmark::RegisterBenchmark(("Regeneration/" + engine).c_str(), BM_Regeneration, driver));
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
    makeWorkstations(size);
    registerAll();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    workstations.clear();
    return 0;
}
