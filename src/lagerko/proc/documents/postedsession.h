#pragma once

#include "common/data/documentsession.h"

#include <functional>
#include <memory>

namespace lagerko {

// A document session whose lines move stock as they are written (goods
// invoices, internal notes, service invoices). `Entry` is the document's
// entry procedure (it claims the document and posts each line); `Lines`
// shows its lines to the grid (setEntry(Entry *)). Closing, saved or not,
// closes the entry: what its unsaved lines moved is given back and the
// claim ends.
template <class Entry, class Lines>
class PostedSession : public data::DocumentSession {
public:
    // Opens the entry; none when it may not or cannot be opened (the user was told).
    using Opener = std::function<std::unique_ptr<Entry>()>;

    // `isNew`: the entry opens a new document.
    explicit PostedSession(Opener open, bool isNew = false) : open_(std::move(open)), isNew_(isNew) {}

    Entry *entry() const { return entry_.get(); }
    QString number() const override { return entry_ ? entry_->header().brdok.trimmed() : QString(); }
    LineKind lineKind() const override { return LineKind::Posted; }
    data::EntryLines &lines() override { return lines_; }

protected:
    bool isNew() const { return isNew_; }
    data::Outcome openDocument() override
    {
        entry_ = open_();
        lines_.setEntry(entry_.get());
        return data::Outcome::of(entry_ != nullptr);
    }
    data::Outcome saveDocument() override { return data::Outcome::of(entry_->save()); }
    void closeDocument(bool) override
    {
        if (entry_)
            entry_->close();  // a refused give-back is done at the next start
    }

private:
    Opener open_;
    bool isNew_;
    std::unique_ptr<Entry> entry_;
    Lines lines_;
};

}  // namespace lagerko
