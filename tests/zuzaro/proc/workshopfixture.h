#pragma once

#include "servicefixture.h"
#include "zuzaro/proc/core/session.h"

#include <gtest/gtest.h>

#include <memory>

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
};
