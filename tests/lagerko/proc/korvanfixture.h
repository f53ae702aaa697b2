#pragma once

#include "common/appcore/passwords.h"
#include "lagerko/proc/session.h"
#include "recordingprompts.h"
#include "testdb.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>
#include <vector>

// A session on a fresh trade container of the engine under test, answering
// through RecordingPrompts.
class KorvanFixture : public testing::TestWithParam<data::Driver> {
protected:
    testsupport::TestDatabase tdb{GetParam()};
    RecordingPrompts ui;
    lagerko::Session s;

    KorvanFixture()
    {
        app::setHashCost(app::HashCost::Minimal);  // tests make many users
        s.korvan = tdb.connect(QStringLiteral("korvan"));
        s.prompts = &ui;
    }

    data::Database &db() { return *s.korvan; }
    // A second workstation on the same container.
    std::unique_ptr<data::Database> other() const
    {
        auto d = tdb.connect(QStringLiteral("korvan"));
        // SQLite waits for a busy container before refusing; keep the wait short.
        if (d->driver() == data::Driver::Sqlite)
            d->exec(QStringLiteral("PRAGMA busy_timeout = 50"));
        return d;
    }
    // Runs `work` on `n` workstations at once, each in a thread of its own with
    // its own connection (a connection belongs to the thread that opens it) and
    // prompts that keep retrying a refused lock.
    void atOnce(int n, const std::function<void(data::Database &, RecordingPrompts &)> &work) const
    {
        std::vector<std::thread> threads;
        for (int i = 0; i < n; ++i)
            threads.emplace_back([&] {
                try {
                    auto conn = tdb.connect(QStringLiteral("korvan"));
                    RecordingPrompts prompts;
                    work(*conn, prompts);
                } catch (const std::exception &e) {
                    ADD_FAILURE() << e.what();
                }
            });
        for (std::thread &t : threads)
            t.join();
    }
    QString text(const QString &sql, const QVariantList &binds = {}) { return db().scalar(sql, binds).toString(); }
};

inline std::string engineName(const testing::TestParamInfo<data::Driver> &info)
{
    return testsupport::driverName(info.param);
}
