// Eight workstations on PostgreSQL entering invoice lines from a few shared
// articles at once, as a busy counter would, on a generated container
// (--articles=N --warehouses=N --lines=N; by default 50,000, 10 and
// 1,000,000, generated once into bench-data/): each step issues a line under
// the stock check, changes a line to another shared article (half of the
// writers one way, half the other, so the changes meet crosswise) or saves
// the entry; meanwhile the stock recompute of warehouse "01" runs a few
// times. Printed: the lock boxes per thousand steps (the goal is none), the
// median and worst step, and each recompute's time under that load.
// --steps=N sets each writer's steps (400), --recomputes=N the recomputes (3).
// The PostgreSQL server is the one named by ROBNO_PG_INFO, or one with
// normal durability started here.

#include "container.h"
#include "common/trade/recompute.h"
#include "lagerko/proc/documents/entrystock.h"
#include "lagerko/proc/session.h"
#include "postgresserver.h"

#include <QCoreApplication>
#include <QDate>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// Tries every refused lock again and counts the boxes it would have shown.
class CountingPrompts : public lagerko::UserPrompts {
public:
    std::atomic<int> *boxes = nullptr;
    void message(const QString &, const QString &text) override { std::fprintf(stderr, "%s\n", qPrintable(text)); }
    bool retryLock(const QString &) override
    {
        ++*boxes;
        return true;
    }
    bool askMasterPassword() override { return false; }
};

constexpr int kWriters = 8;
const char *const kArticles[] = {"000001", "000002", "000003", "000004"};

int intArg(int &argc, char **argv, const char *name, int fallback)
{
    const std::size_t n = std::strlen(name);
    int value = fallback, kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], name, n) == 0)
            value = std::atoi(argv[i] + n);
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    return value;
}

double percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(p * double(v.size())))];
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);  // SQL drivers and the compiled-in schema need it
    const bench::GeneratorSize size = bench::sizeFromArgs(argc, argv);
    const int steps = intArg(argc, argv, "--steps=", 400);
    const int recomputes = intArg(argc, argv, "--recomputes=", 3);
    bench::PostgresServer server;
    if (!server.ready())
        return 1;
    const data::ConnectionParams container = bench::cachedContainer(data::Driver::Postgres, size);
    {
        data::Database db(container);
        bench::upgradeContainer(db);
    }
    std::printf("container: %s, %d writers x %d steps\n", bench::describe(size).c_str(), kWriters, steps);

    std::atomic<int> boxes{0}, failures{0}, writersLeft{kWriters};
    std::mutex timesLock;
    std::vector<double> stepTimes, recomputeTimes;
    QTemporaryDir folders;
    const auto elapsedMs = [](std::chrono::steady_clock::time_point since) {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
    };

    std::vector<std::thread> threads;
    for (int w = 0; w < kWriters; ++w)
        threads.emplace_back([&, w] {
            lagerko::Session s;
            CountingPrompts ui;
            ui.boxes = &boxes;
            s.korvan = std::make_unique<data::Database>(container);
            s.prompts = &ui;
            s.settings.glavni = folders.filePath(QStringLiteral("radna%1").arg(w));
            QDir().mkpath(s.settings.glavni);
            std::vector<double> mine;
            lagerko::EntryStock entry(s, QStringLiteral("fakstav"), QStringLiteral("9%1").arg(w, 5, 10, QChar(u'0')));
            // The line the entry changes back and forth between two shared articles.
            const QString a = QString::fromLatin1(kArticles[w % 2]), b = QString::fromLatin1(kArticles[2 + w % 2]);
            const bool forth = w % 4 < 2;
            bool atA = forth;
            const core::Decimal one(1), price = core::Decimal::fromString(u"120.35");
            for (int i = 0; i < steps; ++i) {
                const auto start = std::chrono::steady_clock::now();
                bool ok = true;
                const QString issued = QString::fromLatin1(kArticles[(w + i) % 4]);
                switch (i % 3) {
                case 0:  // a new line, under the stock check
                    ok = entry.post({{QStringLiteral("01"), issued, one, price, price}}, [&](lagerko::UnitOfWork &uow) {
                        return rolock(uow, QStringLiteral("zalihe"), QStringLiteral("magacin = '01' AND sifra = ?"), {issued});
                    });
                    break;
                case 1: {  // the line changed to the other article
                    const QString from = atA ? a : b, to = atA ? b : a;
                    ok = entry.post({{QStringLiteral("01"), from, -one, price, price}, {QStringLiteral("01"), to, one, price, price}});
                    atA = !atA;
                    break;
                }
                default:  // the entry saved: its lines now hold the stock
                    ok = lagerko::writeInOneUnit(s, [&](lagerko::UnitOfWork &uow) { entry.keep(uow); });
                }
                if (!ok)
                    ++failures;
                mine.push_back(elapsedMs(start));
            }
            entry.undo();
            const std::lock_guard guard(timesLock);
            stepTimes.insert(stepTimes.end(), mine.begin(), mine.end());
            --writersLeft;
        });
    threads.emplace_back([&] {
        lagerko::Session s;
        CountingPrompts ui;
        ui.boxes = &boxes;
        s.korvan = std::make_unique<data::Database>(container);
        s.prompts = &ui;
        for (int r = 0; r < recomputes && writersLeft > 0; ++r) {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            const auto start = std::chrono::steady_clock::now();
            if (!trade::azuriraj(s, QStringLiteral("01"), QDate::currentDate()))
                ++failures;
            const std::lock_guard guard(timesLock);
            recomputeTimes.push_back(elapsedMs(start));
        }
    });
    for (std::thread &t : threads)
        t.join();

    const double perThousand = 1000.0 * boxes / double(std::max<std::size_t>(stepTimes.size(), 1));
    std::printf("steps %zu, lock boxes %d (%.2f per 1000 steps), not written %d\n", stepTimes.size(), boxes.load(),
                perThousand, failures.load());
    std::printf("step median %.1f ms, 99th percentile %.1f ms, worst %.1f ms\n", percentile(stepTimes, 0.5),
                percentile(stepTimes, 0.99), percentile(stepTimes, 1.0));
    for (std::size_t i = 0; i < recomputeTimes.size(); ++i)
        std::printf("recompute %zu under load: %.0f ms\n", i + 1, recomputeTimes[i]);
    return boxes == 0 && failures == 0 ? 0 : 1;
}
