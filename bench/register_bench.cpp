// A register of 50,000 articles (the generated container's roba): opening
// its form up to the first rows on screen, and a search by part of a name
// that finds a row far down the list and the row's place in name order.
// Both engines; the PostgreSQL server is the one named by ROBNO_PG_INFO, or
// one started here.

#include "common/ui/registerform.h"
#include "generator.h"
#include "postgresserver.h"
#include "testdb.h"

#include <QApplication>
#include <QTableView>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace {

using namespace Qt::StringLiterals;

constexpr int kArticles = 50000;

ui::RegisterDescription goods()
{
    return {
        .name = u"roba"_s,
        .title = u"Roba"_s,
        .table = u"roba"_s,
        .code = {.field = u"sifrob"_s, .caption = u"Sifra:"_s, .tag = u"sifrob"_s, .typed = true},
        .columns = {{u"sifrob"_s, u"Sifra"_s, u"sifrob"_s, true}, {u"naziv"_s, u"Naziv"_s, u"naziv"_s},
                    {u"jm"_s, u"JM"_s}, {u"tarifa"_s, u"Tarifa"_s}},
        .fields = {{.name = u"naziv"_s, .caption = u"Naziv:"_s}, {.name = u"jm"_s, .caption = u"JM:"_s}},
        .search = {u"naziv"_s, u"naziv"_s, u"Naziv:"_s},
    };
}

struct Container {
    std::unique_ptr<testsupport::TestDatabase> db;
    std::unique_ptr<data::Database> korvan;
};
std::map<data::Driver, Container> containers;

void makeContainers()
{
    bench::GeneratorSize size;
    size.warehouses = 1;
    size.articles = kArticles;
    size.lines = 0;
    for (data::Driver driver : testsupport::kDrivers) {
        Container &c = containers[driver];
        c.db = std::make_unique<testsupport::TestDatabase>(driver);
        c.korvan = c.db->connect(QStringLiteral("korvan"));
        bench::generateContainer(*c.korvan, size);
    }
}

// The form built, shown with its first rows read, and closed.
void BM_OpenRegister(benchmark::State &state, data::Driver driver)
{
    Container &c = containers.at(driver);
    for (auto _ : state) {
        ui::RegisterForm form(*c.korvan, goods());
        form.show();
        const QAbstractItemModel *model = form.findChild<QTableView *>(u"grid"_s)->model();
        if (model->rowCount() != kArticles || model->index(0, 1).data().toString().isEmpty())
            state.SkipWithError("register not filled");
        form.close();
    }
}

// "Trazi": the first name in name order that contains the text, and its place.
void BM_FindByPartOfName(benchmark::State &state, data::Driver driver)
{
    Container &c = containers.at(driver);
    const data::RegisterTable roba(*c.korvan, u"roba"_s, u"sifrob"_s);
    for (auto _ : state) {
        const std::optional<data::RegisterRecord> found =
            roba.findContaining(u"naziv"_s, u"43210"_s, u"naziv"_s);
        if (!found || roba.position(found->id, u"naziv"_s) != 43209)
            state.SkipWithError("row not found");
    }
}

BENCHMARK_CAPTURE(BM_OpenRegister, Sqlite, data::Driver::Sqlite)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_FindByPartOfName, Sqlite, data::Driver::Sqlite)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_OpenRegister, Postgres, data::Driver::Postgres)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_FindByPartOfName, Postgres, data::Driver::Postgres)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);  // the form, the SQL drivers and the compiled-in schema need it
    benchmark::Initialize(&argc, argv);
    bench::PostgresServer server;
    if (!server.ready())
        return 1;
    makeContainers();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    containers.clear();
    return 0;
}
