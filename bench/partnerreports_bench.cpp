// The partner reports on the report container (50,000 articles, 10
// warehouses, 1,000,000 lines of the other kinds and 1,000,000 goods-invoice
// lines since 2021 with payments): the card of all customers, the list of
// the best customers and the invoice book over the last year, and the
// document card of the busiest customer over the last year and over every
// year; the customers of the most sold article, the goods of the busiest
// customer beside the goods it did not buy, and the goods card of the most
// sold article in warehouse "01". Both engines; the PostgreSQL server is the one named by
// ROBNO_PG_INFO, or one started here. The size comes from the command line
// (--articles=N --warehouses=N --lines=N --invoice-lines=N) and the
// container is generated once into bench-data/.

#include "reportbench.h"
#include "lagerko/proc/reports/goodscardreport.h"
#include "lagerko/proc/reports/partnercards.h"
#include "lagerko/proc/reports/partnergoods.h"
#include "lagerko/proc/reports/partnerlists.h"
#include "testdb.h"


#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <map>
#include <memory>

namespace {

using namespace Qt::StringLiterals;

struct Container {
    std::unique_ptr<data::Database> db;
    QString busiest;  // the partner with the most goods invoices
    QString mostSold;  // the article with the most goods-invoice lines
};
std::map<data::Driver, Container> containers;

void openContainers(const bench::GeneratorSize &size)
{
    for (data::Driver driver : testsupport::kDrivers) {
        Container c;
        c.db = std::make_unique<data::Database>(bench::cachedContainer(driver, size));
        bench::upgradeContainer(*c.db);
        c.busiest = c.db->scalar(u"SELECT kupdob FROM zagfak GROUP BY kupdob ORDER BY COUNT(*) DESC, kupdob LIMIT 1"_s).toString();
        c.mostSold = c.db->scalar(u"SELECT sifrob FROM fakstav GROUP BY sifrob ORDER BY COUNT(*) DESC, sifrob LIMIT 1"_s).toString();
        std::fprintf(stderr, "%s: %lld goods invoices, %lld payments; the busiest partner %s has %lld invoices\n",
                     testsupport::driverName(driver), c.db->scalar(u"SELECT COUNT(*) FROM zagfak"_s).toLongLong(),
                     c.db->scalar(u"SELECT COUNT(*) FROM uplate"_s).toLongLong(), qPrintable(c.busiest),
                     c.db->scalar(u"SELECT COUNT(*) FROM zagfak WHERE kupdob = ?"_s, {c.busiest}).toLongLong());
        containers[driver] = std::move(c);
    }
}

const QDate today = QDate::currentDate();
const QDate yearAgo = today.addYears(-1).addDays(1);

using Build = std::function<qsizetype(const Container &, const QDate &)>;

const std::map<std::string, Build> &reports()
{
    static const std::map<std::string, Build> all{
        {"karsvi", [](const Container &c, const QDate &od) { return lagerko::karsvi(*c.db, od, today).rows.size(); }},
        {"topkup", [](const Container &c, const QDate &od) { return lagerko::topkup(*c.db, od, today).rows.size(); }},
        {"izfak", [](const Container &c, const QDate &od) { return lagerko::izfak(*c.db, od, today).rows.size(); }},
        {"karkom2-busiest", [](const Container &c, const QDate &od) {
             return lagerko::documentCard(*c.db, c.busiest, od, today, lagerko::CardDocuments::Svi, today).rows.size();
         }},
        {"kuprob-mostsold", [](const Container &c, const QDate &od) { return lagerko::kuprob(*c.db, c.mostSold, od, today).rows.size(); }},
        {"robkup-busiest", [](const Container &c, const QDate &od) {
             return lagerko::robkup(*c.db, u"01"_s, c.busiest, od, today, today.year()).size();
         }},
        {"robkar-mostsold", [](const Container &c, const QDate &od) {
             return lagerko::robkar(*c.db, u"01"_s, c.mostSold, od, today, lagerko::CardKinds::All).rows.size();
         }},
    };
    return all;
}

void BM_Report(benchmark::State &state, data::Driver driver, const std::string &name, QDate od)
{
    const Container &c = containers.at(driver);
    const Build &build = reports().at(name);
    qsizetype rows = 0;
    for (auto _ : state)
        rows = build(c, od);
    if (rows == 0)
        state.SkipWithError("no rows");
    state.counters["rows"] = double(rows);
}

}  // namespace

int main(int argc, char **argv)
{
    return bench::runReportBenchmarks(
        argc, argv, openContainers,
        [](data::Driver driver, const std::string &engine) {
            for (const auto &[name, build] : reports()) {
                bench::timedInMilliseconds(benchmark::RegisterBenchmark(
                    ("PartnerReport/" + name + "/year/" + engine).c_str(), BM_Report, driver, name, yearAgo));
                if (name == "karkom2-busiest" || name == "kuprob-mostsold" || name == "robkar-mostsold")
                    bench::timedInMilliseconds(benchmark::RegisterBenchmark(
                        ("PartnerReport/" + name + "/all/" + engine).c_str(), BM_Report, driver, name, QDate(2000, 1, 1)));
            }
        },
        [] { containers.clear(); });
}
