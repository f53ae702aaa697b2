// What the index of a line table by warehouse and date costs a write: lines
// inserted one statement each, as a document save does, into a table with and
// without that index, on a generated container (--articles=N --warehouses=N
// --lines=N; by default 50,000, 10 and 1,000,000, generated once into
// bench-data/). Both engines; the cost per line is printed at the end. The
// PostgreSQL server is the one named by ROBNO_PG_INFO, or one with normal
// durability started here.

#include "container.h"
#include "postgresserver.h"
#include "testdb.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>

namespace {

struct Index {
    const char *table;
    const char *tag;
};
const Index kIndexes[] = {
    {"kalkstav", "magdatum"}, {"mskalkstav", "magdatum"}, {"mskalkstav", "magzdatum"}, {"fakstav", "magdatum"},
    {"ifakstav", "magdatum"}, {"vrdstav", "magdatum"},    {"lomstav", "magdatum"},     {"vrkstav", "magdatum"},
    {"kalostav", "magdatum"}, {"revstav", "magdatum"},    {"nivstav", "magdatum"},  {"fakstav", "datum"},
};
constexpr int kLinesPerDocument = 200;

std::map<data::Driver, std::unique_ptr<data::Database>> containers;
std::map<std::string, double> perLine;  // "engine table tag with|without" -> us per line
int articles = 1;

// range(0): index of kIndexes; range(1): 1 with the index, 0 without.
void BM_InsertLines(benchmark::State &state, data::Driver driver)
{
    data::Database &db = *containers.at(driver);
    const Index &index = kIndexes[state.range(0)];
    const QString table = QString::fromLatin1(index.table);
    const data::Table &t = db.schema().at(table);
    const bool with = state.range(1) != 0;
    const QString sql = table == u"nivstav"
                            ? QStringLiteral("INSERT INTO nivstav (brdok, magacin, sifrob, datum, kolicina, ncena) VALUES (?, ?, ?, ?, ?, ?)")
                            : QStringLiteral("INSERT INTO %1 (brdok, magacin, sifrob, datum, kolicina, ncena, pcena) "
                                             "VALUES (?, ?, ?, ?, ?, ?, ?)").arg(table);
    // The run without the index comes first; the one with it builds it again.
    const data::Tag &tag = db.schema().tag(table, QString::fromLatin1(index.tag));
    db.exec(with ? db.dialect().createIndex(t, tag) : db.dialect().dropIndex(t, tag));
    std::mt19937 rnd(7);
    for (auto _ : state) {
        state.PauseTiming();
        {
            data::Transaction tx(db);  // rolled back: the container keeps its lines
            state.ResumeTiming();
            for (int i = 0; i < kLinesPerDocument; ++i) {
                QVariantList v{QStringLiteral("999999"), QStringLiteral("01"),
                               QString::number(1 + rnd() % articles).rightJustified(6, u'0'), QDate::currentDate(),
                               QStringLiteral("2"), QStringLiteral("100.50")};
                if (table != u"nivstav")
                    v << QStringLiteral("150.25");
                db.exec(sql, v);
            }
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kLinesPerDocument);
    state.SetLabel(std::string(index.table) + '.' + index.tag + (with ? " with" : " without"));
}

void registerAll()
{
    for (data::Driver driver : testsupport::kDrivers)
        for (int i = 0; i < static_cast<int>(std::size(kIndexes)); ++i)
            for (int with : {0, 1})  // without first
                benchmark::RegisterBenchmark(
                    (std::string("BM_InsertLines/") + testsupport::driverName(driver)).c_str(),
                    [driver](benchmark::State &s) { BM_InsertLines(s, driver); })
                    ->Args({i, with})
                    ->Unit(benchmark::kMicrosecond)
                    ->UseRealTime()
                    ->MinTime(0.5)
                    ->Repetitions(5)
                    ->ReportAggregatesOnly(true);
}

class PerLineReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &r : runs)
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")
                perLine[r.run_name.function_name + ' ' + r.report_label] = r.GetAdjustedRealTime() / kLinesPerDocument;
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);  // SQL drivers and the compiled-in schema need it
    const bench::GeneratorSize size = bench::sizeFromArgs(argc, argv);
    articles = size.articles;
    benchmark::Initialize(&argc, argv);

    bench::PostgresServer server;
    if (!server.ready())
        return 1;
    for (data::Driver driver : testsupport::kDrivers) {
        auto &db = containers[driver];
        db = std::make_unique<data::Database>(bench::cachedContainer(driver, size));
        bench::upgradeContainer(*db);
    }
    std::printf("container: %s\n", bench::describe(size).c_str());
    registerAll();
    PerLineReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::printf("\n%-40s %10s %10s %10s\n", "one line inserted, us", "without", "with", "index");
    for (data::Driver driver : testsupport::kDrivers)
        for (const Index &index : kIndexes) {
            const std::string key = std::string("BM_InsertLines/") + testsupport::driverName(driver) + ' ' + index.table
                                    + '.' + index.tag;
            const double without = perLine[key + " without"], with = perLine[key + " with"];
            std::printf("%-40s %10.1f %10.1f %+10.1f\n",
                        (std::string(testsupport::driverName(driver)) + ' ' + index.table + '.' + index.tag).c_str(),
                        without, with, with - without);
        }
    for (auto &[driver, db] : containers)  // every index there again, whatever was run
        for (const Index &index : kIndexes) {
            const QString table = QString::fromLatin1(index.table);
            db->exec(db->dialect().createIndex(db->schema().at(table), db->schema().tag(table, QString::fromLatin1(index.tag))));
        }
    containers.clear();
    return 0;
}
