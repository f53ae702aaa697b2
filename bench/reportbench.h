#pragma once

#include "container.h"
#include "postgresserver.h"
#include "testdb.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <string>

namespace bench {

// A report's benchmark as every report benchmark times it: in milliseconds
// of real time (PostgreSQL works outside the process).
inline void timedInMilliseconds(benchmark::internal::Benchmark *b)
{
    b->Unit(benchmark::kMillisecond)->UseRealTime();
}

// The frame of a benchmark of reports on the report container: its size
// from the command line, the PostgreSQL server of the run, `open` once the
// server runs, `add` for each engine to register that engine's benchmarks,
// then the run, and `close` before the server stops.
inline int runReportBenchmarks(int argc, char **argv, const std::function<void(const GeneratorSize &)> &open,
                               const std::function<void(data::Driver, const std::string &engine)> &add,
                               const std::function<void()> &close)
{
    QCoreApplication app(argc, argv);
    const GeneratorSize size = reportSizeFromArgs(argc, argv);
    benchmark::Initialize(&argc, argv);
    PostgresServer server;
    if (!server.ready())
        return 1;
    std::fprintf(stderr, "container: %s\n", describe(size).c_str());
    open(size);
    for (data::Driver driver : testsupport::kDrivers)
        add(driver, testsupport::driverName(driver));
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    close();
    return 0;
}

}  // namespace bench
