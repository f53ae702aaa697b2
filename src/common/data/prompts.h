#pragma once

#include <QString>

namespace data {

// What the data layer asks of the user while it writes: the programs answer
// with message boxes, tests answer themselves. The data layer never opens a
// widget.
class Prompts {
public:
    virtual ~Prompts() = default;
    // A message box with the exclamation icon.
    virtual void message(const QString &title, const QString &text) = 0;
    // Shown after "Neko je zakljucao slog": true to try the lock again, false to give up.
    virtual bool retryLock(const QString &text) = 0;
};

}  // namespace data
