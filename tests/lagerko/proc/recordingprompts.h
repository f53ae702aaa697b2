#pragma once

#include "lagerko/proc/session.h"
#include "promptrecorder.h"

// The trade program's prompts as a test answers them, with the master password.
class RecordingPrompts : public testsupport::RecordingPrompts<lagerko::UserPrompts> {
public:
    int masterPasswordAsked = 0;
    std::function<bool()> onMasterPassword = [] { return false; };

    bool askMasterPassword() override
    {
        ++masterPasswordAsked;
        return onMasterPassword();
    }
};
