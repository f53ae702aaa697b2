#pragma once

#include "lagerko/proc/session.h"

#include <QWidget>

namespace lagerko {

// The procedures' questions to the user, as message boxes over the main window.
class FormPrompts : public UserPrompts {
public:
    explicit FormPrompts(Session &s, QWidget *parent = nullptr) : s_(s), parent_(parent) {}
    void message(const QString &title, const QString &text) override;
    bool retryLock(const QString &text) override;
    bool askMasterPassword() override;
    bool question(const QString &title, const QString &text) override;
    void notice(const QString &title, const QString &text) override;

private:
    QWidget *owner() const;
    Session &s_;
    QWidget *parent_;
};

}  // namespace lagerko
