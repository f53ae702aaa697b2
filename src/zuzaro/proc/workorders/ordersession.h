#pragma once

#include "common/data/documentsession.h"
#include "zuzaro/proc/core/session.h"
#include "zuzaro/proc/workorders/orderstore.h"
#include "zuzaro/proc/workorders/ordertotals.h"

#include <functional>
#include <memory>

namespace zuzaro {

// One of the order's line lists as an entry page edits it: the entry's own
// twin of the detail table, inside the open order.
template <class Line>
class OrderLines : public data::EntryLines {
public:
    using ToRow = std::function<QVariantMap(const Line &)>;
    explicit OrderLines(ToRow toRow) : toRow_(std::move(toRow)) {}

    void bind(QList<Line> &lines)
    {
        lines_ = &lines;
        reset();
    }
    const QList<Line> &all() const { return *lines_; }
    const Line &at(int i) const { return lines_->at(i); }
    int size() const override { return lines_ ? int(lines_->size()) : 0; }
    QVariantMap row(int i) const override { return toRow_(lines_->at(i)); }
    // Writes `line` where target() says; its place, or -1 when nothing was written.
    int commit(Line line)
    {
        const int at = target();
        if (at < 0 || !lines_)
            return -1;
        if (at == size())
            lines_->append(std::move(line));
        else
            (*lines_)[at] = std::move(line);
        written(at);
        return at;
    }

protected:
    bool removeLine(int i) override
    {
        lines_->removeAt(i);
        return true;
    }

private:
    ToRow toRow_;
    QList<Line> *lines_ = nullptr;
};

// The work order open in its entry: a new one claims its number as it
// opens (OpenOrder::openNew), a stored one is claimed and loaded; the save
// stores it and posts its material; closing ends the claim. The header's
// boxes are the members of OrderHeader by name; each line page edits one of
// the order's lists.
class OrderSession : public data::DocumentSession {
public:
    // A new order; `broj` empty. A stored order `broj`.
    OrderSession(Session &s, const QString &broj = {});

    bool isNew() const { return broj_.isEmpty(); }
    WorkOrder &order() { return open_->order(); }
    const WorkOrder &order() const { return open_->order(); }
    OrderHeader &header() { return order().header; }

    QString number() const override;
    LineKind lineKind() const override { return LineKind::Buffered; }
    // The complaints (the first lines page).
    data::EntryLines &lines() override { return complaints; }
    QVariantMap headerValues() const override;
    void takeHeaderValues(const QVariantMap &values) override;
    // The totals by the names of the entry's total boxes (ordertotals.h).
    QHash<QString, core::Decimal> totals() const override;
    OrderTotals orderTotals() const;

    OrderLines<Complaint> complaints;
    OrderLines<MaterialLine> material;
    OrderLines<ServiceLine> services;
    OrderLines<WorkerLine> workers;

protected:
    data::Outcome openDocument() override;
    data::Outcome saveDocument() override;
    void closeDocument(bool saved) override;

private:
    Session &s_;
    QString broj_;
    std::unique_ptr<OpenOrder> open_;
};

}  // namespace zuzaro
