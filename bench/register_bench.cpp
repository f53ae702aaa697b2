// A register of 50,000 articles (the generated container's roba): opening
// its form up to the first rows on screen, and a search by part of a name
// that finds a row far down the list and the row's place in name order, and
// its repeated press going on from the row found last; the
// same for the goods register itself, whose rows come with their stock in
// the warehouse and whose current article shows its prices, key words and
// picture. Both engines; the PostgreSQL server is the one named by
// ROBNO_PG_INFO, or one started here.

#include "common/ui/registerform.h"
#include "generator.h"
#include "lagerko/forms/masterdata/roba.h"
#include "postgresserver.h"
#include "testdb.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>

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

// Nothing is asked while the register only opens and searches.
struct QuietPrompts : lagerko::UserPrompts {
    void message(const QString &, const QString &) override {}
    bool retryLock(const QString &) override { return false; }
    bool askMasterPassword() override { return false; }
};

struct Container {
    std::unique_ptr<testsupport::TestDatabase> db;
    std::unique_ptr<data::Database> korvan;
    // the goods register's workstation, on its own connection
    QTemporaryDir work;
    QuietPrompts prompts;
    lagerko::Session s;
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
        c.s.korvan = c.db->connect(QStringLiteral("korvan"));
        c.s.settings.glavni = c.work.path();
        c.s.prompts = &c.prompts;
        c.s.m.magacin = u"01   "_s;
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

// A repeated "Trazi" of a search that reaches equal names: from the row
// found last to the next row in name order that contains the text.
void BM_FindNextByPartOfName(benchmark::State &state, data::Driver driver)
{
    Container &c = containers.at(driver);
    const data::RegisterTable roba(*c.korvan, u"roba"_s, u"sifrob"_s);
    const std::optional<data::RegisterRecord> first = roba.findContaining(u"naziv"_s, u"4321"_s, u"naziv"_s);
    for (auto _ : state) {
        const std::optional<data::RegisterRecord> next =
            roba.findNextContaining(u"naziv"_s, u"4321"_s, u"naziv"_s, first ? first->id : 0);
        if (!next || next->text(u"sifrob"_s) != u"014321")
            state.SkipWithError("row not found");
    }
}

// The goods register built and shown with its first rows and their stock,
// the first article's prices, key words and picture. Closing it (which
// writes the window's place to the working folder) is not counted.
void BM_OpenGoodsRegister(benchmark::State &state, data::Driver driver)
{
    Container &c = containers.at(driver);
    for (auto _ : state) {
        auto form = std::make_unique<lagerko::Roba>(c.s);
        form->show();
        const QAbstractItemModel *model = form->findChild<QTableView *>(u"grid"_s)->model();
        if (model->rowCount() != kArticles || !model->index(0, 3).data().isValid() || c.s.m.sifrob.trimmed() != u"000001")
            state.SkipWithError("goods register not filled");
        state.PauseTiming();
        form.reset();
        state.ResumeTiming();
    }
}

// "Trazi" of the goods register: the first name that contains the text, the
// list at its place and the article shown with its stock and prices.
void BM_FindInGoodsRegister(benchmark::State &state, data::Driver driver)
{
    Container &c = containers.at(driver);
    lagerko::Roba form(c.s);
    form.show();
    form.findChild<QLineEdit *>(u"trazi"_s)->setText(u"43210"_s);
    auto *find = form.findChild<QPushButton *>(u"trazidugme"_s);
    const QTableView *grid = form.findChild<QTableView *>(u"grid"_s);
    for (auto _ : state) {
        find->click();
        if (grid->currentIndex().row() != 43209 || c.s.m.sifrob.trimmed() != u"043210")
            state.SkipWithError("article not found");
        state.PauseTiming();
        find->click();  // past the last match: the next press finds it again
        state.ResumeTiming();
    }
}

BENCHMARK_CAPTURE(BM_OpenRegister, Sqlite, data::Driver::Sqlite)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_FindByPartOfName, Sqlite, data::Driver::Sqlite)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_FindNextByPartOfName, Sqlite, data::Driver::Sqlite)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_OpenRegister, Postgres, data::Driver::Postgres)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_FindByPartOfName, Postgres, data::Driver::Postgres)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_FindNextByPartOfName, Postgres, data::Driver::Postgres)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_OpenGoodsRegister, Sqlite, data::Driver::Sqlite)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_FindInGoodsRegister, Sqlite, data::Driver::Sqlite)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_OpenGoodsRegister, Postgres, data::Driver::Postgres)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_FindInGoodsRegister, Postgres, data::Driver::Postgres)->Unit(benchmark::kMillisecond)->UseRealTime();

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
