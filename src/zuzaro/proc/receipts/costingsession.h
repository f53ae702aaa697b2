#pragma once

#include "common/data/documentsession.h"
#include "common/data/entrylines.h"
#include "common/trade/editclaim.h"
#include "zuzaro/proc/receipts/costingstore.h"

#include <optional>

namespace zuzaro {

// The costing open in its entry "Zaduzenje", with its own line buffer: a
// new costing (empty number) writes nothing before its save; a stored one
// is claimed as the trade program's entries claim theirs, so the two
// programs never change one costing at once, and keeps its warehouse.
class CostingSession : public data::DocumentSession {
public:
    CostingSession(Session &s, const QString &magacin = {}, const QString &brdok = {});

    bool isNew() const { return isNew_; }
    CostingHeader &header() { return costing_.header; }
    const CostingHeader &header() const { return costing_.header; }
    const QList<CostingLine> &costingLines() const { return lines_.lines(); }
    // The payments as the header page shows them, read once at opening.
    const CostingPayments &payments() const { return payments_; }
    // The dependent-cost ratio: from the stored amounts at opening, then
    // whenever "Iznos fakture:" is left.
    Decimal uvecanje() const { return uvecanje_; }
    void setUvecanje() { uvecanje_ = ratio(); }

    QString number() const override { return costing_.header.brdok; }
    LineKind lineKind() const override { return LineKind::Buffered; }
    data::EntryLines &lines() override { return lines_; }
    // "Nabavna vrednost", "Vrednost rabata", "Vrednost na lageru", "Vrednost marze".
    QHash<QString, Decimal> totals() const override;
    QVariantMap headerValues() const override;
    void takeHeaderValues(const QVariantMap &values) override;
    QVariantMap lineValues(int i) override;
    // The line typed: the article and tariff by name and the prices
    // unrounded; nothing is written without an article code.
    data::Outcome writeLine(const QVariantMap &typed, int &at) override;

protected:
    data::Outcome openDocument() override;
    data::Outcome saveDocument() override;
    void closeDocument(bool saved) override;

private:
    Decimal ratio() const;

    Session &s_;
    QString magacin_, brdok_;
    bool isNew_;
    Costing costing_;
    data::LineBuffer<CostingLine> lines_;
    CostingPayments payments_;
    Decimal uvecanje_;
    std::optional<trade::EditClaim> claim_;
};

// The line's fields by name, as the grid and the line boxes show them.
QVariantMap costingLineRow(const CostingLine &l);

}  // namespace zuzaro
