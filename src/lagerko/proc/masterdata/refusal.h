#pragma once

#include "lagerko/proc/session.h"

#include <exception>
#include <functional>

namespace lagerko {

// Thrown inside a unit of work when a save must not go on: the unit rolls
// back, and the user is told once it is closed (no message box while rows
// are held).
class Refusal : public std::exception {
public:
    Refusal(QString title, QString text) : title_(std::move(title)), text_(std::move(text)) {}
    const QString &title() const { return title_; }
    const QString &text() const { return text_; }
    const char *what() const noexcept override { return "refused"; }

private:
    QString title_, text_;
};

// Runs `save`, which opens and writes units of its own; a Refusal thrown from
// it reaches the user after its units are gone, and the result is then false.
bool withRefusals(UserPrompts &ui, const std::function<bool()> &save);

}  // namespace lagerko
