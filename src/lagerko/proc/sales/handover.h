#pragma once

#include <QString>

namespace lagerko {

class UserPrompts;

// How a receipt's hand-over to a device ended. The message is what the user
// was told (empty when nothing was said).
struct HandOver {
    enum class Outcome {
        Done,      // the device has the receipt
        Refused,   // the receipt cannot go out as it is; nothing was written
        NotTaken,  // the device has not taken the previous receipt of that name; nothing was written
        Failed,    // the device's folder could not take it; nothing is marked
    };
    Outcome outcome = Outcome::Failed;
    QString message;
    bool marked = false;  // the document's header carries the mark now

    bool done() const { return outcome == Outcome::Done; }

    // An end that stopped the hand-over, told to the user as a warning.
    static HandOver told(UserPrompts &ui, Outcome outcome, const QString &text);
};

}  // namespace lagerko
