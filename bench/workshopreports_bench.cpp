// The workshop's reports on a generated workshop (by default 100,000 orders
// over five years with their lines): the vehicle card of a vehicle with 500
// orders (its rows and its print rows, every year), and workers' output and
// turnover and margin over the last year and over all five. Both engines;
// the PostgreSQL server is the one named by ROBNO_PG_INFO, or one with
// normal durability started here. The number of orders comes from the
// command line (--orders=N); the workshop is generated once into bench-data/.

#include "container.h"
#include "postgresserver.h"
#include "testdb.h"
#include "zuzaro/proc/workorders/reports.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>

namespace {

using namespace Qt::StringLiterals;

const QString kVehicle = u"000001"_s;

struct Service {
    std::unique_ptr<data::Database> trade, service;
    QDate first, last;  // of the finish dates
};
std::map<data::Driver, Service> services;

void open(const bench::WorkshopSize &size)
{
    for (data::Driver driver : testsupport::kDrivers) {
        const bench::WorkshopContainers c = bench::cachedWorkshop(driver, size);
        Service s;
        s.trade = std::make_unique<data::Database>(c.trade);
        s.service = std::make_unique<data::Database>(c.service);
        s.service->install(data::Schema::load(u"zuzaro"_s));
        // one vehicle that has come 500 times (every 200th order is its)
        const qint64 every = std::max<qint64>(1, s.service->scalar(u"SELECT COUNT(*) FROM nalozi"_s).toLongLong() / 500);
        s.service->exec(u"UPDATE nalozi SET vozilo = ? WHERE id % ? = 0"_s, {kVehicle, every});
        s.first = s.service->scalar(u"SELECT MIN(datodl) FROM nalozi"_s).toDate();
        s.last = s.service->scalar(u"SELECT MAX(datodl) FROM nalozi"_s).toDate();
        std::fprintf(stderr, "%s: %lld orders (%lld of vehicle %s), finished from %s to %s\n", testsupport::driverName(driver),
                     s.service->scalar(u"SELECT COUNT(*) FROM nalozi"_s).toLongLong(),
                     s.service->scalar(u"SELECT COUNT(*) FROM nalozi WHERE vozilo = ?"_s, {kVehicle}).toLongLong(),
                     qPrintable(kVehicle), qPrintable(s.first.toString(u"dd.MM.yyyy"_s)),
                     qPrintable(s.last.toString(u"dd.MM.yyyy"_s)));
        services[driver] = std::move(s);
    }
}

// "Napravi" and "Štampanje" of the card over every year.
void BM_VehicleCard(benchmark::State &state, data::Driver driver)
{
    const Service &s = services.at(driver);
    qsizetype orders = 0, printed = 0;
    for (auto _ : state) {
        const zuzaro::VehicleCard card = zuzaro::karvoz(*s.service, kVehicle, QDate(1900, 1, 1), QDate(2100, 12, 31));
        orders = card.rows.size();
        printed = zuzaro::karvozPrintRows(*s.service, card.rows).size();
    }
    state.counters["orders"] = double(orders);
    state.counters["printrows"] = double(printed);
}

// The period: the last year of the finish dates, or all of them.
QDate from(const Service &s, bool allYears)
{
    return allYears ? s.first : s.last.addYears(-1).addDays(1);
}

void BM_WorkersOutput(benchmark::State &state, data::Driver driver, bool allYears)
{
    const Service &s = services.at(driver);
    qsizetype rows = 0;
    for (auto _ : state)
        rows = zuzaro::ucrad(*s.service, from(s, allYears), s.last).rows.size();
    state.counters["workers"] = double(rows);
}

void BM_Turnover(benchmark::State &state, data::Driver driver, bool allYears)
{
    const Service &s = services.at(driver);
    qsizetype rows = 0;
    for (auto _ : state)
        rows = zuzaro::promet(*s.service, from(s, allYears), s.last).rows.size();
    state.counters["orders"] = double(rows);
}

void registerAll()
{
    for (data::Driver driver : testsupport::kDrivers) {
        const std::string engine = testsupport::driverName(driver);
        benchmark::RegisterBenchmark(("VehicleCard500/" + engine).c_str(), BM_VehicleCard, driver)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        for (const bool all : {false, true}) {
            const std::string period = all ? "/all" : "/year";
            benchmark::RegisterBenchmark(("WorkersOutput" + period + "/" + engine).c_str(), BM_WorkersOutput, driver, all)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
            benchmark::RegisterBenchmark(("Turnover" + period + "/" + engine).c_str(), BM_Turnover, driver, all)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
        }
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
        open(size);
    } catch (const core::AppError &e) {
        std::fprintf(stderr, "%s\n%s\n", qPrintable(e.message()), qPrintable(e.lineText().left(300)));
        return 1;
    }
    registerAll();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    services.clear();
    return 0;
}
