/*
 * Gives each test a database of the engine named by its parameter, with one connection open to the
 * service container and others on request through other().
 */
#pragma once

#include "common/appcore/passwords.h"
#include "serviceprompts.h"
#include "testdb.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

// A fresh service container of the engine under test.
class ServiceFixture : public testing::TestWithParam<data::Driver> {
protected:
    // Declared before the connection, so it is destroyed after it: the connection closes before
    // the test database goes.
    testsupport::TestDatabase tdb{GetParam()};
    std::unique_ptr<data::Database> servis;
    ServicePrompts ui;

    ServiceFixture()
    {
        app::setHashCost(app::HashCost::Minimal);
        servis = tdb.connect(QStringLiteral("zuzaro"));
    }
    data::Database &db() { return *servis; }
    // Another workstation on the same container.
    std::unique_ptr<data::Database> other() const { return tdb.connect(QStringLiteral("zuzaro")); }
    QString text(const QString &sql, const QVariantList &binds = {}) { return db().scalar(sql, binds).toString(); }
};

inline std::string engineName(const testing::TestParamInfo<data::Driver> &info)
{
    return testsupport::driverName(info.param);
}
