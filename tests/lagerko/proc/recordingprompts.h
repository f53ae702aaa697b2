#pragma once

#include "lagerko/proc/session.h"

#include <functional>
#include <utility>
#include <vector>

// Answers the procedures' questions the way a test says and keeps what they showed.
class RecordingPrompts : public lagerko::UserPrompts {
public:
    std::vector<std::pair<QString, QString>> messages;  // title, text
    std::vector<std::pair<QString, QString>> questions, notices, informations;
    std::vector<QString> lockTexts;
    int masterPasswordAsked = 0;
    std::function<bool()> onRetryLock = [] { return true; };
    std::function<bool()> onQuestion = [] { return false; };
    std::function<bool()> onMasterPassword = [] { return false; };

    void message(const QString &title, const QString &text) override { messages.emplace_back(title, text); }
    bool retryLock(const QString &text) override
    {
        lockTexts.push_back(text);
        return onRetryLock();
    }
    bool askMasterPassword() override
    {
        ++masterPasswordAsked;
        return onMasterPassword();
    }
    bool question(const QString &title, const QString &text) override
    {
        questions.emplace_back(title, text);
        return onQuestion();
    }
    void notice(const QString &title, const QString &text) override { notices.emplace_back(title, text); }
    void information(const QString &title, const QString &text) override { informations.emplace_back(title, text); }
};
