#pragma once

#include "common/appcore/prompts.h"

#include <functional>
#include <utility>
#include <vector>

// Answers the workshop's questions the way a test says and keeps what it was shown.
class WorkshopPrompts : public app::Prompts {
public:
    std::vector<std::pair<QString, QString>> messages;  // title, text
    std::function<bool()> onRetryLock = [] { return true; };

    void message(const QString &title, const QString &text) override { messages.emplace_back(title, text); }
    bool retryLock(const QString &) override { return onRetryLock(); }
};
