// The work orders on a generated workshop (100,000 orders over five years
// with their lines, each posted as its invoice of "02"): the register's
// reads as it opens (and, beside them, every order read at once), and the
// save with its posting of an order of 50 material lines. Both engines; the PostgreSQL server is the one
// named by ROBNO_PG_INFO, or one with normal durability started here. The
// number of orders comes from the command line (--orders=N); the workshop
// is generated once into bench-data/.

#include "container.h"
#include "postgresserver.h"
#include "testdb.h"
#include "zuzaro/proc/workorders/orderregister.h"
#include "zuzaro/proc/workorders/orderstore.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>

namespace {

using namespace Qt::StringLiterals;

struct QuietPrompts : app::Prompts {
    void message(const QString &title, const QString &text) override
    {
        std::fprintf(stderr, "%s: %s\n", qPrintable(title), qPrintable(text));
    }
    bool retryLock(const QString &) override { return true; }
};

struct Workstation {
    QTemporaryDir work;
    QuietPrompts prompts;
    zuzaro::Session s;
};
std::map<data::Driver, std::unique_ptr<Workstation>> workstations;

void makeWorkstations(const bench::WorkshopSize &size)
{
    for (data::Driver driver : testsupport::kDrivers) {
        const bench::WorkshopContainers c = bench::cachedWorkshop(driver, size);
        auto w = std::make_unique<Workstation>();
        w->s.korvan = std::make_unique<data::Database>(c.trade);
        w->s.servis = std::make_unique<data::Database>(c.service);
        w->s.korvan->install(data::Schema::load(u"korvan"_s));
        w->s.servis->install(data::Schema::load(u"zuzaro"_s));
        w->s.settings.glavni = w->work.path();
        w->s.prompts = &w->prompts;
        w->s.m.kurs = 1;
        std::fprintf(stderr, "%s: %lld orders, %lld material lines, %lld invoice lines of \"02\"\n",
                     testsupport::driverName(driver),
                     w->s.service().scalar(u"SELECT COUNT(*) FROM nalozi"_s).toLongLong(),
                     w->s.service().scalar(u"SELECT COUNT(*) FROM nalmat"_s).toLongLong(),
                     w->s.trade().scalar(u"SELECT COUNT(*) FROM fakstav WHERE magacin = '02'"_s).toLongLong());
        workstations[driver] = std::move(w);
    }
}

// The register as it opens on the last order: how many it shows and the
// page of 100 rows at the end, read as the grid shows them.
void BM_RegisterOpens(benchmark::State &state, data::Driver driver)
{
    const data::Database &service = workstations.at(driver)->s.service();
    qsizetype rows = 0;
    int count = 0;
    for (auto _ : state) {
        count = zuzaro::orderRegisterCount(service, std::nullopt);
        rows = zuzaro::orderRegisterPage(service, u"broj"_s, std::nullopt, std::max(0, count - 100), 100).size();
    }
    if (rows == 0)
        state.SkipWithError("no orders");
    state.counters["orders"] = double(count);
    state.counters["rows"] = double(rows);
}

// Every order read at once, as a register without pages would.
void BM_RegisterReadsEveryOrder(benchmark::State &state, data::Driver driver)
{
    const data::Database &service = workstations.at(driver)->s.service();
    qsizetype rows = 0;
    for (auto _ : state)
        rows = zuzaro::orderRegisterRows(service, u"broj"_s).size();
    state.counters["rows"] = double(rows);
}

// "Upisi nalog" of an order of 50 material lines, one of them changed each
// time: the order and its record into the service container, then its
// invoice and stock into the trade container.
void BM_SaveAndPost(benchmark::State &state, data::Driver driver)
{
    zuzaro::Session &s = workstations.at(driver)->s;
    std::unique_ptr<zuzaro::OpenOrder> open = zuzaro::OpenOrder::openNew(s);
    if (!open) {
        state.SkipWithError("no order opened");
        return;
    }
    zuzaro::WorkOrder &o = open->order();
    o.header.kupdob = u"00012"_s;
    for (int i = 0; i < 50; ++i) {
        zuzaro::MaterialLine m;
        m.sifra = u"D%1"_s.arg(1 + i * 97, 6, 10, QChar(u'0'));
        m.naziv = u"Deo"_s;
        m.kolicina = core::Decimal(1 + i % 3);
        m.pcena = core::Decimal::fromString(u"1234.50");
        m.ncena = core::Decimal::fromString(u"800.00");
        o.materijal << m;
    }
    int round = 0;
    for (auto _ : state) {
        o.materijal[round % 50].kolicina = core::Decimal(1 + round % 4);
        ++round;
        if (!open->save())
            state.SkipWithError("not saved");
    }
    const QString broj = o.header.broj;
    open->close();
    state.counters["lines"] = double(s.trade().scalar(u"SELECT COUNT(*) FROM fakstav WHERE magacin = '02' AND brdok = ?"_s, {broj}).toLongLong());
}

void registerAll()
{
    for (data::Driver driver : testsupport::kDrivers) {
        const std::string engine = testsupport::driverName(driver);
        benchmark::RegisterBenchmark(("RegisterOpens/" + engine).c_str(), BM_RegisterOpens, driver)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark(("RegisterReadsEveryOrder/" + engine).c_str(), BM_RegisterReadsEveryOrder, driver)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark(("SaveAndPost50Lines/" + engine).c_str(), BM_SaveAndPost, driver)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const bench::WorkshopSize size = bench::workshopSizeFromArgs(argc, argv);
    benchmark::Initialize(&argc, argv);
    bench::PostgresServer server;
    if (!server.ready())
        return 1;
    try {
        makeWorkstations(size);
    } catch (const core::AppError &e) {
        std::fprintf(stderr, "%s\n%s\n", qPrintable(e.message()), qPrintable(e.lineText().left(300)));
        return 1;
    }
    registerAll();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    workstations.clear();
    return 0;
}
