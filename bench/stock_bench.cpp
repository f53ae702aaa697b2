// One stock issue with its commit: on SQLite, and on PostgreSQL with one and
// with eight workstations writing at once (the same article, or one each).
// The PostgreSQL server is the one named by ROBNO_PG_INFO, or one started here.

#include "lagerko/proc/stock.h"
#include "postgresserver.h"
#include "testdb.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

class RetryingPrompts : public lagerko::UserPrompts {
public:
    void message(const QString &, const QString &) override {}
    bool retryLock(const QString &) override { return true; }
    bool askMasterPassword() override { return false; }
};

// One container per engine for the whole run, with the stock rows the writers
// use; made before the writers start.
std::unique_ptr<testsupport::TestDatabase> containers[2];

testsupport::TestDatabase &container(data::Driver driver)
{
    return *containers[driver == data::Driver::Sqlite ? 0 : 1];
}

void makeContainers()
{
    for (data::Driver driver : testsupport::kDrivers) {
        auto &db = containers[driver == data::Driver::Sqlite ? 0 : 1];
        db = std::make_unique<testsupport::TestDatabase>(driver);
        auto conn = db->connect(QStringLiteral("korvan"));
        for (int i = 0; i < 8; ++i)
            conn->exec(QStringLiteral("INSERT INTO zalihe (magacin, sifra, ukol) VALUES ('01', ?, 1000000)"),
                       {QStringLiteral("ART%1").arg(i)});
    }
}

// range(0): 0 every writer issues the same article, 1 each its own.
void issue(benchmark::State &state, data::Driver driver)
{
    auto conn = container(driver).connect(QStringLiteral("korvan"));  // opened in the writer's own thread
    RetryingPrompts ui;
    const QString sifra = QStringLiteral("ART%1").arg(state.range(0) ? state.thread_index() : 0);
    const core::Decimal kolicina = core::Decimal::fromString(u"1.5");
    const core::Decimal cena = core::Decimal::fromString(u"120.35");
    for (auto _ : state) {
        data::UnitOfWork uow = data::pripremi(*conn, ui);
        if (!lagerko::zizlaz(uow, QStringLiteral("01"), sifra, kolicina, 0, cena) || !data::upisi(uow))
            state.SkipWithError("issue not written");
    }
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
BENCHMARK(BM_ZizlazPostgres)->Arg(0)->Threads(1)->Threads(8)->Iterations(400)->Repetitions(9)
    ->ReportAggregatesOnly(true)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ZizlazPostgres)->Arg(1)->Threads(8)->Iterations(400)->Repetitions(9)
    ->ReportAggregatesOnly(true)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);  // SQL drivers and the compiled-in schema need it
    benchmark::Initialize(&argc, argv);

    bench::PostgresServer server;
    if (!server.ready())
        return 1;
    makeContainers();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (auto &db : containers)
        db.reset();
    return 0;
}
