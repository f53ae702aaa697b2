// The document lists and the period specifications on a generated container
// (by default 50,000 articles, 10 warehouses and 1,000,000 lines over the
// years since 2021, each line of a whole document): "Prikaži" of the goods
// invoice and the domestic costing list of warehouse "01" until the grid is
// filled, and each specification of that warehouse over one month, one year
// and every year, both as the procedure alone and as its report window's
// "Napravi". Both engines; the PostgreSQL server is the one named by
// ROBNO_PG_INFO, or one with normal durability started here. The container's
// size comes from the command line (--articles=N --warehouses=N --lines=N)
// and is generated once into bench-data/.

#include "common/ui/codebox.h"
#include "common/ui/datebox.h"
#include "common/ui/documentlist.h"
#include "container.h"
#include "lagerko/forms/corrections/vrd.h"
#include "lagerko/forms/receipts/kalkulac.h"
#include "lagerko/forms/receipts/speckalk.h"
#include "lagerko/proc/corrections/correctionprints.h"
#include "lagerko/forms/sales/fakt.h"
#include "lagerko/forms/sales/specfak.h"
#include "lagerko/proc/receipts/specifications.h"
#include "lagerko/proc/sales/specifications.h"
#include "lagerko/proc/startup.h"
#include "postgresserver.h"
#include "testdb.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <map>
#include <memory>

namespace {

using namespace Qt::StringLiterals;

const QString kWarehouse = u"01"_s;

// Answers in place of a user: messages are dropped and questions get false, so no dialog can hold
// up a timed run.
struct QuietPrompts : lagerko::UserPrompts {
    void message(const QString &, const QString &) override {}
    bool retryLock(const QString &) override { return false; }
    bool askMasterPassword() override { return false; }
};

// One workstation on the container: its own working folder and scratch tables.
struct Workstation {
    // Members are destroyed in reverse order, so the session with its database goes first, while
    // the prompts it points to and the folder named in its settings still exist. The folder is
    // deleted from disk last.
    QTemporaryDir work;
    QuietPrompts prompts;
    lagerko::Session s;
};
// Filled by makeWorkstations before the benchmarks run; they look up their engine with at(), which
// throws if it is missing. Holding pointers keeps the address of prompts, stored in the session,
// unchanged when a workstation moves into the map.
std::map<data::Driver, std::unique_ptr<Workstation>> workstations;

// Opens, upgrades and prepares one container per engine, outside the timed code. The session has
// its database and working folder before krebaza gets it. The printed counts show how much data of
// the warehouse the timings stand for.
void makeWorkstations(const bench::GeneratorSize &size)
{
    for (data::Driver driver : testsupport::kDrivers) {
        auto w = std::make_unique<Workstation>();
        w->s.korvan = std::make_unique<data::Database>(bench::cachedContainer(driver, size));
        bench::upgradeContainer(*w->s.korvan);
        w->s.settings.glavni = w->work.path();
        lagerko::krebaza(w->s);
        w->s.prompts = &w->prompts;
        const data::Database &db = *w->s.korvan;
        std::fprintf(stderr, "%s: warehouse %s has %lld goods invoices, %lld domestic costings, %lld lines of goods invoices\n",
                     testsupport::driverName(driver), qPrintable(kWarehouse),
                     db.scalar(u"SELECT COUNT(*) FROM zagfak WHERE magacin = ?"_s, {kWarehouse}).toLongLong(),
                     db.scalar(u"SELECT COUNT(*) FROM zagkalk WHERE magacin = ? AND uvoz <> 'D'"_s, {kWarehouse}).toLongLong(),
                     db.scalar(u"SELECT COUNT(*) FROM fakstav WHERE magacin = ?"_s, {kWarehouse}).toLongLong());
        workstations[driver] = std::move(w);
    }
}

// Finds a button by its visible caption, as a user would, so the caption must match exactly. The
// first match is returned, or null if there is none.
QPushButton *button(const QWidget &w, const QString &caption)
{
    for (QPushButton *b : w.findChildren<QPushButton *>())
        if (b->text() == caption)
            return b;
    return nullptr;
}

// "Prikaži" of a list of the warehouse until its grid holds the rows.
template <class List>
void BM_ShowList(benchmark::State &state, data::Driver driver)
{
    // Opening the window and choosing the warehouse happen once, before the timed loop. The
    // session holds the code padded with blanks to five characters, while the box and the check
    // below use the bare "01".
    lagerko::Session &s = workstations.at(driver)->s;
    s.m.magacin = u"01   "_s;
    std::unique_ptr<QWidget> list(lagerko::ProgramDocumentList::open<List>(s, nullptr));
    auto *typed = static_cast<ui::DocumentList *>(list.get());
    list->show();
    auto *box = list->findChild<ui::CodeBox *>(u"magacin"_s);
    box->setText(kWarehouse);
    emit box->picked({});  // as the pick-list takes it
    QPushButton *show = button(*list, u"Prikaži"_s);
    // Taken once and read after each click, so the view has to keep this model while it is
    // refilled.
    const QAbstractItemModel *model = list->findChild<QTableView *>()->model();
    for (auto _ : state) {
        show->click();
        // An empty grid or another warehouse would give a fast but meaningless time, so the run is
        // marked as failed.
        if (model->rowCount() == 0 || typed->warehouse() != kWarehouse)
            state.SkipWithError("list not filled");
    }
    state.counters["rows"] = model->rowCount();
    list->close();
}

// A list of every warehouse read again until its grid holds the rows.
template <class List>
void BM_EveryWarehouseList(benchmark::State &state, data::Driver driver)
{
    // Unlike BM_ShowList, this needs no warehouse and no button: the window is built directly and
    // redraw() is timed.
    lagerko::Session &s = workstations.at(driver)->s;
    List list(s);
    list.show();
    const QAbstractItemModel *model = list.template findChild<QTableView *>()->model();
    for (auto _ : state) {
        list.redraw();
        if (model->rowCount() == 0)
            state.SkipWithError("list not filled");
    }
    state.counters["rows"] = model->rowCount();
    list.close();
}

// The periods a specification is made for, ending today.
enum class Period { Month, Year, All };
// Qt moves a day the target month lacks to that month's end, so one month before 31 March is the
// last day of February. All starts in 2000, well before the default container's first documents in
// 2021.
QDate periodStart(Period p)
{
    const QDate today = QDate::currentDate();
    return p == Period::Month ? today.addMonths(-1) : (p == Period::Year ? today.addYears(-1) : QDate(2000, 1, 1));
}

using Build = std::function<qsizetype(const data::Database &, const QDate &, const QDate &)>;

// Gives the procedures one signature that returns the number of rows, so one benchmark can run
// them by name; specifak gets an empty value for its extra argument. The map is built on the first
// call and lives until the program ends, so references into it stay valid.
const std::map<QString, Build> &specifications()
{
    static const std::map<QString, Build> all{
        {u"specfak"_s, [](const data::Database &db, const QDate &od, const QDate &d) { return lagerko::specfak(db, kWarehouse, od, d).rows.size(); }},
        {u"specfako"_s, [](const data::Database &db, const QDate &od, const QDate &d) { return lagerko::specfako(db, kWarehouse, od, d).rows.size(); }},
        {u"specifak"_s, [](const data::Database &db, const QDate &od, const QDate &d) { return lagerko::specifak(db, kWarehouse, {}, od, d).rows.size(); }},
        {u"speckalk"_s, [](const data::Database &db, const QDate &od, const QDate &d) { return lagerko::speckalk(db, kWarehouse, od, d).rows.size(); }},
        {u"specmedju"_s, [](const data::Database &db, const QDate &od, const QDate &d) { return lagerko::specmedju(db, kWarehouse, od, d).rows.size(); }},
        {u"specvrd"_s, [](const data::Database &db, const QDate &od, const QDate &d) { return lagerko::specvrd(db, kWarehouse, od, d).rows.size(); }},
        {u"speclom"_s, [](const data::Database &db, const QDate &od, const QDate &d) { return lagerko::speclom(db, kWarehouse, od, d).rows.size(); }},
    };
    return all;
}

// A specification's procedure: its rows and totals.
void BM_Specification(benchmark::State &state, data::Driver driver, const char *name, Period period)
{
    // The name is looked up before the loop, so the time covers the procedure and the two date
    // calculations. Each round reads the same data, so checking the last row count is enough.
    const data::Database &db = *workstations.at(driver)->s.korvan;
    const Build &build = specifications().at(QString::fromLatin1(name));
    qsizetype rows = 0;
    for (auto _ : state)
        rows = build(db, periodStart(period), QDate::currentDate());
    if (rows == 0)
        state.SkipWithError("no rows");
    state.counters["rows"] = double(rows);
}

// "Napravi" of a report window until its grid holds the rows.
template <class Report>
void BM_ReportWindow(benchmark::State &state, data::Driver driver, Period period)
{
    // The window and its dates are set up once; the loop times fill() alone, called directly
    // instead of through the button.
    lagerko::Session &s = workstations.at(driver)->s;
    s.m.magacin = u"01   "_s;
    Report report(s);
    report.show();
    report.template findChild<ui::DateBox *>(u"oddat"_s)->setDate(periodStart(period));
    report.template findChild<ui::DateBox *>(u"dodat"_s)->setDate(QDate::currentDate());
    for (auto _ : state) {
        report.fill();
        if (report.rows().isEmpty())
            state.SkipWithError("no rows");
    }
    state.counters["rows"] = double(report.rows().size());
    report.close();
}

// Registers 29 benchmarks per engine: four lists, seven specifications over three periods, and two
// report windows over two periods. Names run from the general to the engine, such as
// Specification/specfak/month/ and the driver's name, so a filter can pick a group.
void registerAll()
{
    for (data::Driver driver : testsupport::kDrivers) {
        const std::string engine = testsupport::driverName(driver);
        // Real time is needed because PostgreSQL works in a process of its own, whose CPU time
        // would not count towards this one.
        auto ms = [](benchmark::internal::Benchmark *b) { b->Unit(benchmark::kMillisecond)->UseRealTime(); };
        ms(benchmark::RegisterBenchmark(("ShowList/fakt/" + engine).c_str(), BM_ShowList<lagerko::Fakt>, driver));
        ms(benchmark::RegisterBenchmark(("ShowList/kalkulac/" + engine).c_str(), BM_ShowList<lagerko::Kalkulac>, driver));
        ms(benchmark::RegisterBenchmark(("ShowList/vrd/" + engine).c_str(), BM_EveryWarehouseList<lagerko::Vrd>, driver));
        ms(benchmark::RegisterBenchmark(("ShowList/lom/" + engine).c_str(), BM_EveryWarehouseList<lagerko::Lom>, driver));
        for (const auto &[name, build] : specifications()) {
            // The first entry fixes the type of the list as a pair of Period and const char
            // pointer; the braced entries after it are converted to that.
            for (const auto &[period, label] : {std::pair{Period::Month, "month"}, {Period::Year, "year"}, {Period::All, "all"}}) {
                // The benchmark keeps a bare pointer and runs after this loop, when n is gone, so
                // it gets a copy of the characters that outlives the loop.
                const std::string n = name.toStdString();
                ms(benchmark::RegisterBenchmark(("Specification/" + n + "/" + label + "/" + engine).c_str(), BM_Specification,
                                                driver, qstrdup(n.c_str()), period));
            }
        }
        for (const auto &[period, label] : {std::pair{Period::Year, "year"}, {Period::All, "all"}}) {
            ms(benchmark::RegisterBenchmark((std::string("ReportWindow/specfak/") + label + "/" + engine).c_str(),
                                            BM_ReportWindow<lagerko::Specfak>, driver, period));
            ms(benchmark::RegisterBenchmark((std::string("ReportWindow/speckalk/") + label + "/" + engine).c_str(),
                                            BM_ReportWindow<lagerko::Speckalk>, driver, period));
        }
    }
}

}  // namespace

// The platform has to be chosen before QApplication is constructed, and a value set by the user
// wins. The size options leave argv before the benchmark library parses it, and the server must be
// ready before the containers are opened.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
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
    // Closes the windowless sessions and their connections while the application and the server
    // object still exist; left to static destruction, they would outlast both.
    workstations.clear();
    return 0;
}
