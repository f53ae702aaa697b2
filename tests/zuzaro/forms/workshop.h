#pragma once

#include "common/appcore/passwords.h"
#include "common/appcore/prompts.h"
#include "testdb.h"
#include "zuzaro/proc/core/session.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <utility>
#include <vector>

Q_DECLARE_METATYPE(data::Driver)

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

inline void engines()
{
    QTest::addColumn<data::Driver>("driver");
    QTest::newRow("sqlite") << data::Driver::Sqlite;
    QTest::newRow("postgres") << data::Driver::Postgres;
}

inline QPushButton *button(const QWidget *w, const QString &text)
{
    for (QPushButton *b : w->findChildren<QPushButton *>())
        if (b->text() == text)
            return b;
    return nullptr;
}

// Runs `user` on the modal window that `open` puts up, once it waits for an
// answer; a window still open after ten seconds is closed, so no test hangs.
inline void answerModal(const std::function<void()> &open, const std::function<void(QWidget *)> &user)
{
    QTimer::singleShot(0, [user] {
        if (QWidget *window = QApplication::activeModalWidget())
            user(window);
    });
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] {
        if (QWidget *window = QApplication::activeModalWidget())
            window->close();
    });
    guard.start(10000);
    open();
}

}  // namespace workshop
