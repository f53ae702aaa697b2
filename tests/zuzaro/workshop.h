#pragma once

#include "workshopinstallation.h"
#include "zuzaro/proc/core/startup.h"

#include <functional>
#include <utility>
#include <vector>

namespace zuzarotest {

// Answers the procedures' questions the way a test says and keeps what they showed.
class RecordingPrompts : public app::Prompts {
public:
    std::vector<std::pair<QString, QString>> messages;  // title, text
    std::vector<std::pair<QString, QString>> questions, notices, informations;
    std::vector<QString> lockTexts;
    std::function<bool()> onRetryLock = [] { return true; };
    std::function<bool()> onQuestion = [] { return false; };

    void message(const QString &title, const QString &text) override { messages.emplace_back(title, text); }
    bool retryLock(const QString &text) override
    {
        lockTexts.push_back(text);
        return onRetryLock();
    }
    bool question(const QString &title, const QString &text) override
    {
        questions.emplace_back(title, text);
        return onQuestion();
    }
    void notice(const QString &title, const QString &text) override { notices.emplace_back(title, text); }
    void information(const QString &title, const QString &text) override { informations.emplace_back(title, text); }
};

// A fresh workshop installation started up to the login, answering through
// RecordingPrompts.
struct Workshop {
    testsupport::WorkshopInstallation inst;
    RecordingPrompts prompts;
    zuzaro::Session s;
    QString title;
    explicit Workshop(data::Driver d) : inst(d)
    {
        title = zuzaro::startData(s, inst.startFolder());
        s.prompts = &prompts;
    }
    ~Workshop() { zuzaro::closeData(s); }
    // A value of the service (servis) or trade (korvan) container.
    QVariant servis(const QString &sql, const QVariantList &binds = {}) const { return s.servis->scalar(sql, binds); }
    QVariant korvan(const QString &sql, const QVariantList &binds = {}) const { return s.korvan->scalar(sql, binds); }
};

}  // namespace zuzarotest
