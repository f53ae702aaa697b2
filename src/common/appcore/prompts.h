#pragma once

#include "common/data/prompts.h"

namespace app {

// What a program's procedures ask of the user besides the data layer's
// questions. The forms answer with message boxes; tests answer themselves.
class Prompts : public data::Prompts {
public:
    // A question with the buttons Yes and No: true after Yes. The default
    // answers No, which leaves everything as it was.
    virtual bool question(const QString &title, const QString &text);
    // A message that closes itself after a second. The default shows it as message().
    virtual void notice(const QString &title, const QString &text);
    // A message box with the information icon. The default shows it as message().
    virtual void information(const QString &title, const QString &text);
};

}  // namespace app
