#pragma once

#include "common/appcore/prompts.h"

#include <QPointer>
#include <QWidget>

#include <type_traits>

namespace app {

// The message boxes behind the prompts, over `owner`.
namespace boxes {
// The window a box belongs to: an open modal form (the login stays on top),
// else the active window (the form the user works in), else `fallback`.
QWidget *owner(QWidget *fallback);
void message(QWidget *owner, const QString &title, const QString &text);
bool retryLock(QWidget *owner, const QString &text);
bool question(QWidget *owner, const QString &title, const QString &text);
void notice(QWidget *owner, const QString &title, const QString &text);
void information(QWidget *owner, const QString &title, const QString &text);
}  // namespace boxes

// A program's prompts as message boxes over its main window. `Interface` is
// the program's prompt interface (app::Prompts or one derived from it); the
// program adds what only it asks.
template <class Interface = Prompts>
class MessageBoxPrompts : public Interface {
    static_assert(std::is_base_of_v<Prompts, Interface>);

public:
    explicit MessageBoxPrompts(QWidget *parent = nullptr) : parent_(parent) {}
    void message(const QString &title, const QString &text) override { boxes::message(owner(), title, text); }
    bool retryLock(const QString &text) override { return boxes::retryLock(owner(), text); }
    bool question(const QString &title, const QString &text) override { return boxes::question(owner(), title, text); }
    void notice(const QString &title, const QString &text) override { boxes::notice(owner(), title, text); }
    void information(const QString &title, const QString &text) override { boxes::information(owner(), title, text); }

protected:
    QWidget *owner() const { return boxes::owner(parent_); }

private:
    QPointer<QWidget> parent_;
};

}  // namespace app
