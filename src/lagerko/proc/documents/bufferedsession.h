#pragma once

#include "lagerko/proc/documents/entrysession.h"
#include "lagerko/proc/receipts/documenttables.h"

#include <functional>
#include <optional>

namespace lagerko {

// The procedures of a document whose lines wait in its entry until the save
// (costings, transfers). `Document` has a header (with brdok) and its lines.
template <class Document>
struct BufferedProcedures {
    using Header = decltype(Document::header);
    using Line = typename decltype(Document::lines)::value_type;
    QString tabela;  // the header table, which the claim names
    bool programWide = false;  // numbered program-wide: claimed by number alone
    // "Nova": a new number and header, written at once. None: the user was told.
    std::function<std::optional<Header>(Session &, const QString &magacin)> openNew;
    // "Izmena": the stored document, none when it is not there.
    std::function<std::optional<Document>(Session &, const QString &magacin, const QString &brdok)> load;
    std::function<WriteResult(Session &, const Document &)> save;
    // What a stored document that is not there is told ("%1" its number).
    data::Outcome notFound;
    // What a document locked while it was open is told.
    std::function<QString()> lockedText;
    // The header and the lines as the entry's boxes hold them, by field name.
    std::function<QVariantMap(const Header &)> headerValues{};
    std::function<void(Header &, const QVariantMap &)> takeHeader{};
    std::function<QVariantMap(const Line &)> lineValues{};
    // The line typed, as the store keeps it at the header as it stands; none
    // when there is nothing to write. A refusal keeps the line as it was typed.
    std::function<data::Outcome(Session &, const Header &, const QVariantMap &, std::optional<Line> &)> makeLine{};
    // The running totals by the names of the entry's total boxes.
    std::function<QHash<QString, core::Decimal>(const QList<Line> &)> totals{};
};

// A document session of buffered lines: nothing moves until the save, so
// leaving gives nothing back; the claim ends when it closes.
template <class Document>
class BufferedSession : public EntrySession {
public:
    using Header = decltype(Document::header);
    using Line = typename decltype(Document::lines)::value_type;

    // An empty `brdok` opens a new document of the warehouse.
    BufferedSession(Session &s, BufferedProcedures<Document> procedures, QString magacin, QString brdok,
                    typename data::LineBuffer<Line>::ToRow toRow)
        : EntrySession(s), p_(std::move(procedures)), magacin_(std::move(magacin)), brdok_(std::move(brdok)),
          lines_(std::move(toRow))
    {
    }

    Header &header() { return header_; }
    const Header &header() const { return header_; }
    data::LineBuffer<Line> &buffer() { return lines_; }
    const data::LineBuffer<Line> &buffer() const { return lines_; }
    // The document as the save writes it.
    Document document() const { return Document{header_, lines_.lines()}; }

    QString number() const override { return header_.brdok; }
    LineKind lineKind() const override { return LineKind::Buffered; }
    data::EntryLines &lines() override { return lines_; }
    QHash<QString, core::Decimal> totals() const override
    {
        return p_.totals ? p_.totals(lines_.lines()) : QHash<QString, core::Decimal>();
    }

    QVariantMap headerValues() const override { return p_.headerValues ? p_.headerValues(header_) : QVariantMap(); }
    void takeHeaderValues(const QVariantMap &values) override
    {
        if (p_.takeHeader)
            p_.takeHeader(header_, values);
    }
    QVariantMap lineValues(int i) override
    {
        return p_.lineValues ? p_.lineValues(lines_.lines().at(i)) : lines_.row(i);
    }
    data::Outcome writeLine(const QVariantMap &values, int &at) override
    {
        at = -1;
        if (!p_.makeLine)
            return data::Outcome::done();
        std::optional<Line> line;
        const data::Outcome o = p_.makeLine(s_, header_, values, line);
        if (o.isDone() && line)
            at = lines_.commit(std::move(*line));
        return o;
    }

protected:
    data::Outcome openDocument() override
    {
        if (brdok_.isEmpty()) {
            std::optional<Header> h = p_.openNew(s_, magacin_);
            if (!h)
                return data::Outcome::givenUp();
            header_ = std::move(*h);
            lines_.load({});
            return claim(p_.tabela, claimedWarehouse(), header_.brdok);
        }
        if (data::Outcome claimed = claim(p_.tabela, claimedWarehouse(), brdok_); !claimed.isDone())
            return claimed;
        std::optional<Document> d = p_.load(s_, magacin_, brdok_);
        if (!d) {
            data::Outcome o = p_.notFound;
            if (o.text.contains(QLatin1String("%1")))
                o.text = o.text.arg(brdok_);
            return o;
        }
        header_ = std::move(d->header);
        lines_.load(std::move(d->lines));
        return data::Outcome::done();
    }
    data::Outcome saveDocument() override
    {
        switch (p_.save(s_, document())) {
        case WriteResult::Written:
            return data::Outcome::done();
        case WriteResult::Locked:
            return data::Outcome::refused(p_.lockedText());
        default:
            return data::Outcome::givenUp();  // the procedure told the user
        }
    }

private:
    QString claimedWarehouse() const { return p_.programWide ? QString() : magacin_; }

    BufferedProcedures<Document> p_;
    QString magacin_, brdok_;
    Header header_{};
    data::LineBuffer<Line> lines_;
};

}  // namespace lagerko
