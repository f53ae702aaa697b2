#pragma once

#include "servicefixture.h"
#include "zuzaro/proc/core/session.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <thread>
#include <vector>

// A workshop session on a fresh trade container and a fresh service
// container of the engine under test.
class WorkshopFixture : public testing::TestWithParam<data::Driver> {
protected:
    testsupport::TestDatabase tradeDb{GetParam()};
    testsupport::TestDatabase serviceDb{GetParam()};
    ServicePrompts ui;
    zuzaro::Session s;

    WorkshopFixture()
    {
        s.korvan = tradeDb.connect(QStringLiteral("korvan"));
        s.servis = serviceDb.connect(QStringLiteral("zuzaro"));
        s.prompts = &ui;
    }

    data::Database &trade() { return *s.korvan; }
    data::Database &service() { return *s.servis; }

    // Another workstation on the same two containers.
    struct Workstation {
        ServicePrompts ui;
        zuzaro::Session s;
    };
    std::unique_ptr<Workstation> workstation() const
    {
        auto w = std::make_unique<Workstation>();
        w->s.korvan = tradeDb.connect(QStringLiteral("korvan"));
        w->s.servis = serviceDb.connect(QStringLiteral("zuzaro"));
        w->s.prompts = &w->ui;
        return w;
    }

    // Runs `work` on `n` workstations at once, each in a thread of its own
    // with its own connections (a connection belongs to the thread that opens it).
    void atOnce(int n, const std::function<void(zuzaro::Session &)> &work) const
    {
        std::vector<std::thread> threads;
        for (int i = 0; i < n; ++i)
            threads.emplace_back([&] {
                try {
                    const std::unique_ptr<Workstation> w = workstation();
                    work(w->s);
                } catch (const std::exception &e) {
                    ADD_FAILURE() << e.what();
                }
            });
        for (std::thread &t : threads)
            t.join();
    }
};
