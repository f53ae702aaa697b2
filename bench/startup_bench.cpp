// The start-up of the trade program up to the login on a realistic container:
// 50,000 articles, 10 warehouses and 1,000,000 document lines over five years.
// The container is generated once into the build folder and reused.
#include "generator.h"
#include "lagerko/proc/startup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

// Returns the folder, not the file. An existing marker skips generation whatever the sizes below
// say, so changing them takes effect only once the marker is deleted.
QString containerFolder()
{
    const QString dir = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("bench-data"));
    QDir().mkpath(dir);
    const QString file = QDir(dir).filePath(QStringLiteral("korvan.sqlite"));
    // The marker is written last: a run broken off while generating leaves none, and the next run
    // removes the partial file and starts over.
    const QString done = file + QStringLiteral(".done");
    if (!QFile::exists(done)) {
        QFile::remove(file);
        std::fprintf(stderr, "generating the container in %s ...\n", qPrintable(file));
        data::ConnectionParams p;
        p.file = file;
        data::Database db(p);
        db.install(data::Schema::load(QStringLiteral("korvan")));
        bench::GeneratorSize size;
        size.warehouses = 10;
        size.articles = 50000;
        size.lines = 1000000;
        size.from = QDate::currentDate().addYears(-5);
        bench::generateContainer(db, size);
        QFile f(done);
        f.open(QIODevice::WriteOnly);
    }
    return dir;
}

void writeSettings(const QString &start, const QString &containers)
{
    QDir(start).mkpath(QStringLiteral("radna"));
    QDir(start).mkpath(QStringLiteral("fin"));
    // Opening for writing creates an empty file, which SQLite accepts as a database without
    // tables.
    QFile fin(QDir(start).filePath(QStringLiteral("fin/FIN.sqlite")));
    fin.open(QIODevice::WriteOnly);
    QFile ini(QDir(start).filePath(QStringLiteral("firma.ini")));
    ini.open(QIODevice::WriteOnly);
    // Seen from radna, ../fin is the fin folder made above. The text reaches the disk when ini
    // closes on return, before the start-up reads it.
    ini.write(QStringLiteral("glavni=radna\nopcioni=%1\nfinans=../fin\n").arg(containers).toUtf8());
}

void BM_StartUpToLogin(benchmark::State &state)
{
    // Outside the loop, so a first run's generation is not timed. The library may call this
    // function repeatedly while choosing the iteration count; later calls find the marker.
    const QString containers = containerFolder();
    QTemporaryDir start;
    writeSettings(start.path(), containers);
    for (auto _ : state) {
        // A new session each pass, so nothing carries over in it; its destruction is timed too.
        lagerko::Session s;
        const QString title = lagerko::startData(s, start.path());
        benchmark::DoNotOptimize(title);
    }
}
BENCHMARK(BM_StartUpToLogin)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char **argv)
{
    // Must exist before the benchmarks run, since containerFolder asks for applicationDirPath.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
