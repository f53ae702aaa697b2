// The three-year lists, the four-year article sales and the weekday turnover
// on the report container (50,000 articles, 10 warehouses, 1,000,000 lines
// of the other kinds and 1,000,000 goods-invoice lines since 2021): the
// goods groups over three whole years, one customer's groups and articles,
// the largest group's articles with the breakdown of its best seller, the
// busiest article over four years, and two whole years of weekdays. Both
// engines; the PostgreSQL server is the one named by ROBNO_PG_INFO, or one
// started here. The size comes from the command line (--articles=N
// --warehouses=N --lines=N --invoice-lines=N) and the container is generated
// once into bench-data/.

#include "reportbench.h"
#include "lagerko/proc/analysis/topgroups.h"
#include "lagerko/proc/analysis/weekdays.h"
#include "lagerko/proc/analysis/yearsales.h"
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
    QString busiest;   // the customer with the most goods-invoice lines
    QString largest;   // the goods group with the most articles
    QString bestSeller;  // the article with the most lines
};
std::map<data::Driver, Container> containers;

// The last whole year of the container and the two before it.
const int lastYear = QDate::currentDate().year() - 1;
const lagerko::ThreeYears wholeYears = lagerko::ThreeYears::of(QDate(lastYear, 1, 1), QDate(lastYear, 12, 31));

void openContainers(const bench::GeneratorSize &size)
{
    for (data::Driver driver : testsupport::kDrivers) {
        Container c;
        c.db = std::make_unique<data::Database>(bench::cachedContainer(driver, size));
        bench::upgradeContainer(*c.db);
        c.busiest = c.db->scalar(u"SELECT kupdob FROM fakstav GROUP BY kupdob ORDER BY COUNT(*) DESC, kupdob LIMIT 1"_s).toString();
        c.largest = c.db->scalar(u"SELECT grupa FROM roba WHERE grupa <> '' GROUP BY grupa ORDER BY COUNT(*) DESC, grupa LIMIT 1"_s)
                        .toString();
        c.bestSeller = c.db->scalar(u"SELECT sifrob FROM fakstav GROUP BY sifrob ORDER BY COUNT(*) DESC, sifrob LIMIT 1"_s).toString();
        std::fprintf(stderr, "%s: customer %s with %lld lines; group %s with %lld articles; article %s with %lld lines\n",
                     testsupport::driverName(driver), qPrintable(c.busiest),
                     c.db->scalar(u"SELECT COUNT(*) FROM fakstav WHERE kupdob = ?"_s, {c.busiest}).toLongLong(),
                     qPrintable(c.largest), c.db->scalar(u"SELECT COUNT(*) FROM roba WHERE grupa = ?"_s, {c.largest}).toLongLong(),
                     qPrintable(c.bestSeller),
                     c.db->scalar(u"SELECT COUNT(*) FROM fakstav WHERE sifrob = ?"_s, {c.bestSeller}).toLongLong());
        containers[driver] = std::move(c);
    }
}

using Build = std::function<qsizetype(const Container &)>;

const std::map<std::string, Build> &lists()
{
    static const std::map<std::string, Build> all{
        {"topgrupe", [](const Container &c) { return lagerko::topgrupe(*c.db, wholeYears).rows.size(); }},
        {"topgrupek1", [](const Container &c) { return lagerko::topgrupek1(*c.db, c.busiest, wholeYears).rows.size(); }},
        {"topgrupek", [](const Container &c) { return lagerko::topgrupek(*c.db, c.busiest, {}, {}, wholeYears).rows.size(); }},
        {"topgrup-largest", [](const Container &c) { return lagerko::topgrup(*c.db, c.largest, wholeYears).rows.size(); }},
        {"topgrup1-best", [](const Container &c) {
             const QVariantMap article{{u"sifra"_s, c.bestSeller}};
             return lagerko::topgrup1(*c.db, article, wholeYears).size();
         }},
        {"promkupgod-best", [](const Container &c) {
             const lagerko::YearSales y =
                 lagerko::promkupgod(*c.db, c.bestSeller, QDate(lastYear, 3, 1), QDate(lastYear, 5, 31));
             return qsizetype(y.whole[3].isZero() ? 0 : 4);
         }},
        {"promdan-2years", [](const Container &c) {
             qsizetype weeks = 0;
             for (int y : {lastYear - 1, lastYear})
                 weeks += lagerko::promdan(*c.db, y, QDate(y, 1, 1), QDate(y, 12, 31), lagerko::NumberKind::None).rows.size();
             return weeks;
         }},
    };
    return all;
}

void BM_List(benchmark::State &state, data::Driver driver, const std::string &name)
{
    const Container &c = containers.at(driver);
    const Build &build = lists().at(name);
    qsizetype rows = 0;
    for (auto _ : state)
        rows = build(c);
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
            for (const auto &[name, build] : lists())
                bench::timedInMilliseconds(
                    benchmark::RegisterBenchmark(("TopList/" + name + "/" + engine).c_str(), BM_List, driver, name));
        },
        [] { containers.clear(); });
}
