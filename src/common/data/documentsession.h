#pragma once

#include "common/core/decimal.h"
#include "common/data/entrylines.h"
#include "common/data/outcome.h"

#include <QHash>
#include <QString>
#include <QVariantMap>

namespace data {

// One document while its entry is open, without widgets:
//
//   open()    a new document gets its number and header, a stored one is
//             read; either is claimed for this entry
//   header    the concrete session's own struct
//   lines()   the line store: buffered (costings, transfers: nothing moves
//             until the save) or posted as written (invoice-built documents:
//             each line moves stock at once)
//   totals()  the running totals by name
//   save()    writes the document; refused or given up keeps it open
//   close()   exactly once, saved or not: what unsaved lines moved is given
//             back, the claim ends
//
// The entry that shows the session owns it and closes it when the entry
// closes or is destroyed. A refused or given-up open() has closed it already.
class DocumentSession {
public:
    enum class LineKind { Buffered, Posted };

    virtual ~DocumentSession() = default;
    DocumentSession(const DocumentSession &) = delete;
    DocumentSession &operator=(const DocumentSession &) = delete;

    Outcome open();
    Outcome save();
    void close();
    bool isOpen() const { return state_ == State::Open; }
    bool isClosed() const { return state_ == State::Closed; }
    bool saved() const { return saved_; }

    // The document's number once it has one.
    virtual QString number() const = 0;
    virtual LineKind lineKind() const = 0;
    virtual EntryLines &lines() = 0;
    virtual QHash<QString, core::Decimal> totals() const { return {}; }
    // The header as the entry's described header boxes show it, by field
    // name, and what they hold taken back before the save.
    virtual QVariantMap headerValues() const { return {}; }
    virtual void takeHeaderValues(const QVariantMap &) {}
    // Line i as the entry's described line boxes show it; its grid row by default.
    virtual QVariantMap lineValues(int i) { return lines().row(i); }
    // Writes the line typed (its boxes' values by field name) where the line
    // store says (EntryLines::target()); `at` is where it went, -1 when
    // nothing was written. A refusal leaves the line as it was typed.
    virtual Outcome writeLine(const QVariantMap &, int &at)
    {
        at = -1;
        return Outcome::done();
    }
    // Lines written, changed or removed since the document was opened or saved.
    bool linesChanged() const { return linesChanged_; }
    void markLinesChanged() { linesChanged_ = true; }

protected:
    DocumentSession() = default;
    virtual Outcome openDocument() = 0;
    virtual Outcome saveDocument() = 0;
    // The entry closes, after a save or without one.
    virtual void closeDocument(bool saved) = 0;

private:
    enum class State { New, Open, Closed };
    State state_ = State::New;
    bool saved_ = false;
    bool linesChanged_ = false;
};

}  // namespace data
