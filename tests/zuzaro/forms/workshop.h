#pragma once

#include "common/appcore/passwords.h"
#include "common/appcore/prompts.h"
#include "formhelpers.h"
#include "testdb.h"
#include "zuzaro/proc/core/session.h"

#include <QTest>

#include <utility>
#include <vector>

namespace workshop {

// Answers as a test says and keeps what was shown.
class Prompts : public app::Prompts {
public:
    std::vector<std::pair<QString, QString>> messages;  // title, text
    void message(const QString &title, const QString &text) override { messages.emplace_back(title, text); }
    bool retryLock(const QString &) override { return true; }
};

// A workstation on a fresh service container, its user logged in at `level`.
struct Workstation {
    testsupport::TestDatabase tdb;
    Prompts prompts;
    zuzaro::Session s;
    explicit Workstation(data::Driver d, int level = 11) : tdb(d)
    {
        app::setHashCost(app::HashCost::Minimal);
        s.servis = tdb.connect(QStringLiteral("zuzaro"));
        s.prompts = &prompts;
        s.user = {QStringLiteral("0001"), QStringLiteral("ADMIN"), level};
        s.m.prio = level;
    }
    QString value(const QString &sql, const QVariantList &binds = {}) const
    {
        return s.servis->scalar(sql, binds).toString();
    }
};

using formtesting::answerModalWindow;
using formtesting::button;
using formtesting::engines;

}  // namespace workshop
