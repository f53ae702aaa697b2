#pragma once

#include "lagerko/proc/documents/entrysession.h"
#include "lagerko/proc/offers/offer.h"

#include <memory>

namespace lagerko {

// The session of the offer entry. A new offer holds its proposed number
// and writes nothing until it is saved; a stored one is claimed by its
// number alone while the entry has it open. Lines wait in the entry until
// the save; a line is written by the invoice lines' rule at the header's
// switch and rate as they stand.
class OfferSession : public EntrySession {
public:
    // An empty `brdok` opens a new offer of `magacin` under `proposed`.
    OfferSession(Session &s, QString magacin, QString brdok, QString proposed);

    OfferHeader &header() { return offer_.header; }
    const OfferHeader &header() const { return offer_.header; }
    const Offer &offer() const { return offer_; }
    const QList<OfferLine> &offerLines() const { return lines_.lines(); }
    bool isNew() const { return isNew_; }
    // The number a save wrote (another than the proposed when that was taken).
    const QString &savedNumber() const { return saved_; }
    // "Racunam porez:" changed: every line worked out again under the header.
    void reprice();

    QString number() const override { return offer_.header.brdok; }
    LineKind lineKind() const override { return LineKind::Buffered; }
    data::EntryLines &lines() override { return lines_; }
    QHash<QString, core::Decimal> totals() const override;
    QVariantMap headerValues() const override;
    void takeHeaderValues(const QVariantMap &values) override;
    QVariantMap lineValues(int i) override;
    data::Outcome writeLine(const QVariantMap &values, int &at) override;

protected:
    data::Outcome openDocument() override;
    data::Outcome saveDocument() override;

private:
    QString magacin_, brdok_, proposed_, saved_;
    bool isNew_;
    Offer offer_;
    data::LineBuffer<OfferLine> lines_;
};

}  // namespace lagerko
