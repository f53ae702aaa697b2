#pragma once

#include "common/appcore/prompts.h"

#include <functional>
#include <utility>
#include <vector>

// Answers the workshop's questions as a test says and keeps what was shown.
class ServicePrompts : public app::Prompts {
public:
    std::vector<std::pair<QString, QString>> messages;  // title, text
    std::vector<std::pair<QString, QString>> questions;
    bool retry = true;
    std::function<bool()> onQuestion = [] { return false; };

    void message(const QString &title, const QString &text) override { messages.emplace_back(title, text); }
    bool retryLock(const QString &) override { return retry; }
    bool question(const QString &title, const QString &text) override
    {
        questions.emplace_back(title, text);
        return onQuestion();
    }
};
