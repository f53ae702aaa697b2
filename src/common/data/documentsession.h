#pragma once

#include "common/core/decimal.h"
#include "common/data/entrylines.h"
#include "common/data/outcome.h"

#include <QHash>
#include <QString>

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
