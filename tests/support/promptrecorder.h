#pragma once

#include <QString>

#include <functional>
#include <utility>
#include <vector>

namespace testsupport {

// Answers a program's questions the way a test says and keeps what it showed.
// `Base` is the program's prompts interface.
template <class Base>
class RecordingPrompts : public Base {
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

}  // namespace testsupport
