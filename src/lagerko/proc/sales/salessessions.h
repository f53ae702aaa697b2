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
// Each hands its entry's boxes the header and the lines by field name
// (headerValues, lineValues), takes the header boxes back before a save or
// a line write (takeHeaderValues) and writes a typed line (writeLine: its
// boxes' values, with what the entry found beside them, e.g. ncena). No
// `brdok` opens a new document of warehouse `magacin`.

// A goods line as the entry grids of goods lines show it (rb, sifrob,
// naziv, kolicina, jm, ncena, marza, rabat, porez, pcena, cenasapor,
// pvrednost).
QVariantMap goodsLineRow(const InvoiceLine &l);

// What a goods line shows in the line boxes, and what a typed one holds.
const data::FieldMap<InvoiceLine> &goodsLineBoxes();
const data::FieldMap<LineInput> &goodsLineInput();

// The lines of an open invoice-built entry as the entry grid shows them
// (row(), one per entry below); a line removed gives its stock back through
// the entry.
template <class Entry>
class PostedLines : public data::EntryLines {
public:
    void setEntry(Entry *entry) { entry_ = entry; }
    int size() const override { return entry_ ? int(entry_->lines().size()) : 0; }
    QVariantMap row(int i) const override;

protected:
    bool removeLine(int i) override { return entry_ && entry_->deleteLine(i); }

private:
    Entry *entry_ = nullptr;
};
template <>
QVariantMap PostedLines<GoodsInvoiceEntry>::row(int i) const;
template <>
QVariantMap PostedLines<InternalNoteEntry>::row(int i) const;
template <>
QVariantMap PostedLines<ServiceInvoiceEntry>::row(int i) const;

using GoodsInvoiceLines = PostedLines<GoodsInvoiceEntry>;
using InternalNoteLines = PostedLines<InternalNoteEntry>;  // the note's own buffer
using ServiceInvoiceLines = PostedLines<ServiceInvoiceEntry>;

// The goods invoice's session. Its totals: "Nabavna vrednost" (snvre), "Vrednost rabata" (srab),
// "Prodajna vrednost:" (spvre), "Vrednost poreza" (spor), "Vrednost marze" (smarza).
// A final price (cenasapor) among the values was typed over the one worked out.
class GoodsInvoiceSession : public PostedSession<GoodsInvoiceEntry, GoodsInvoiceLines> {
public:
    using PostedSession::PostedSession;
    QHash<QString, core::Decimal> totals() const override;
    QVariantMap headerValues() const override;
    void takeHeaderValues(const QVariantMap &values) override;
    QVariantMap lineValues(int i) override;
    data::Outcome writeLine(const QVariantMap &values, int &at) override;
};
std::unique_ptr<GoodsInvoiceSession> goodsInvoiceSession(Session &s, const QString &magacin, const std::optional<QString> &brdok);

// The internal note's session. Its totals: nabavna, rabat, marza, prodajna and porez.
// A line without an article, a quantity or a final price is not written
// (given up).
// A number typed into a new note's box is taken; a stored note keeps its own.
class InternalNoteSession : public PostedSession<InternalNoteEntry, InternalNoteLines> {
public:
    using PostedSession::PostedSession;
    QHash<QString, core::Decimal> totals() const override;
    QVariantMap headerValues() const override;
    void takeHeaderValues(const QVariantMap &values) override;
    QVariantMap lineValues(int i) override;
    data::Outcome writeLine(const QVariantMap &values, int &at) override;
};
// A stored note is found by its number alone.
std::unique_ptr<InternalNoteSession> internalNoteSession(Session &s, const QString &magacin, const std::optional<QString> &brdok);

// The service invoice's session. Its total: "Prodajna vrednost:" (pvred), the net value of the lines.
// "Vrsta usluge:" left unchosen keeps the stored kind, and is 3 on a new invoice.
class ServiceInvoiceSession : public PostedSession<ServiceInvoiceEntry, ServiceInvoiceLines> {
public:
    using PostedSession::PostedSession;
    QHash<QString, core::Decimal> totals() const override;
    QVariantMap headerValues() const override;
    void takeHeaderValues(const QVariantMap &values) override;
    QVariantMap lineValues(int i) override;
    data::Outcome writeLine(const QVariantMap &values, int &at) override;
};
std::unique_ptr<ServiceInvoiceSession> serviceInvoiceSession(Session &s, const QString &magacin, const std::optional<QString> &brdok);

}  // namespace lagerko
