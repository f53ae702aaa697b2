#pragma once

#include "common/app/prompts.h"
#include "lagerko/proc/session.h"

namespace lagerko {

// The procedures' questions to the user, as message boxes over the main
// window; the master password through its own dialog.
class FormPrompts : public app::MessageBoxPrompts<UserPrompts> {
public:
    explicit FormPrompts(Session &s, QWidget *parent = nullptr) : MessageBoxPrompts(parent), s_(s) {}
    bool askMasterPassword() override;

private:
    Session &s_;
};

}  // namespace lagerko
