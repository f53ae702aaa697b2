#pragma once

#include "common/appcore/passwords.h"
#include "common/appcore/prompts.h"
#include "testdb.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

// Answers as a test says and keeps what was shown.
class ServicePrompts : public app::Prompts {
public:
    std::vector<std::pair<QString, QString>> messages;  // title, text
    bool retry = true;
    void message(const QString &title, const QString &text) override { messages.emplace_back(title, text); }
    bool retryLock(const QString &) override { return retry; }
};

// A fresh service container of the engine under test.
class ServiceFixture : public testing::TestWithParam<data::Driver> {
protected:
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
