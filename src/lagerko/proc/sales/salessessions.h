#pragma once

#include "common/data/entrylines.h"
#include "lagerko/proc/documents/postedsession.h"
#include "lagerko/proc/sales/goodsinvoice.h"
#include "lagerko/proc/sales/internalnote.h"
#include "lagerko/proc/sales/serviceinvoice.h"

#include <memory>
#include <optional>

namespace lagerko {

// The sessions of the three invoice-built entries: each posts its lines as
// they are written, and shows them to the entry grid through its line store.
// No `brdok` opens a new document of warehouse `magacin`.

// The lines of an open goods invoice as the entry grid shows them; a line
// removed gives its stock back through the invoice's entry.
class GoodsInvoiceLines : public data::EntryLines {
public:
    void setEntry(GoodsInvoiceEntry *entry) { entry_ = entry; }
    int size() const override { return entry_ ? int(entry_->lines().size()) : 0; }
    QVariantMap row(int i) const override;

protected:
    bool removeLine(int i) override { return entry_ && entry_->deleteLine(i); }

private:
    GoodsInvoiceEntry *entry_ = nullptr;
};

using GoodsInvoiceSession = PostedSession<GoodsInvoiceEntry, GoodsInvoiceLines>;
std::unique_ptr<GoodsInvoiceSession> goodsInvoiceSession(Session &s, const QString &magacin, const std::optional<QString> &brdok);

// The lines of an open internal note: the note's own buffer, where a removed
// line gives its stock back.
class InternalNoteLines : public data::EntryLines {
public:
    void setEntry(InternalNoteEntry *note) { note_ = note; }
    int size() const override { return note_ ? int(note_->lines().size()) : 0; }
    QVariantMap row(int i) const override;

protected:
    bool removeLine(int i) override { return note_ && note_->deleteLine(i); }

private:
    InternalNoteEntry *note_ = nullptr;
};

using InternalNoteSession = PostedSession<InternalNoteEntry, InternalNoteLines>;
// A stored note is found by its number alone.
std::unique_ptr<InternalNoteSession> internalNoteSession(Session &s, const QString &magacin, const std::optional<QString> &brdok);

// The lines of an open service invoice; deleting goes through the invoice's
// entry.
class ServiceInvoiceLines : public data::EntryLines {
public:
    void setEntry(ServiceInvoiceEntry *entry) { entry_ = entry; }
    int size() const override { return entry_ ? int(entry_->lines().size()) : 0; }
    QVariantMap row(int i) const override;

protected:
    bool removeLine(int i) override { return entry_ && entry_->deleteLine(i); }

private:
    ServiceInvoiceEntry *entry_ = nullptr;
};

using ServiceInvoiceSession = PostedSession<ServiceInvoiceEntry, ServiceInvoiceLines>;
std::unique_ptr<ServiceInvoiceSession> serviceInvoiceSession(Session &s, const QString &magacin, const std::optional<QString> &brdok);

}  // namespace lagerko
