#pragma once

#include "servicefixture.h"
#include "zuzaro/proc/core/session.h"

#include <functional>
#include <thread>
#include <vector>

// A workshop session on a fresh trade container and a fresh service
// container of the engine under test.
class WorkshopFixture : public testing::TestWithParam<data::Driver> {
protected:
    testsupport::TestDatabase trade{GetParam()};
    testsupport::TestDatabase service{GetParam()};
    ServicePrompts ui;
    zuzaro::Session s;

    WorkshopFixture()
    {
        s.korvan = trade.connect(QStringLiteral("korvan"));
        s.servis = service.connect(QStringLiteral("zuzaro"));
        s.prompts = &ui;
    }

    // Runs `work` on `n` workstations at once, each in a thread of its own
    // with its own connections and prompts that keep retrying a refused lock.
    void atOnce(int n, const std::function<void(zuzaro::Session &)> &work) const
    {
        std::vector<std::thread> threads;
        for (int i = 0; i < n; ++i)
            threads.emplace_back([&] {
                try {
                    ServicePrompts prompts;
                    zuzaro::Session own;
                    own.korvan = trade.connect(QStringLiteral("korvan"));
                    own.servis = service.connect(QStringLiteral("zuzaro"));
                    own.prompts = &prompts;
                    work(own);
                } catch (const std::exception &e) {
                    ADD_FAILURE() << e.what();
                }
            });
        for (std::thread &t : threads)
            t.join();
    }
};
