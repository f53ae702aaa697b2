#pragma once

#include "lagerko/proc/corrections/issuecorrection.h"
#include "lagerko/proc/sales/salessessions.h"

#include <memory>
#include <optional>

namespace lagerko {

template <>
QVariantMap PostedLines<IssueCorrectionEntry>::row(int i) const;
using IssueCorrectionLines = PostedLines<IssueCorrectionEntry>;

// The session of a VRK, KALO or loan entry. Its totals: nabavna, rabat,
// marza, prodajna and porez. A line without an article, a quantity or a
// final price is not written (given up), nor one while the header names a
// warehouse that does not exist ("Zao mi je ali takav magacin ne postoji").
// The number stays the one drawn or stored.
class IssueCorrectionSession : public PostedSession<IssueCorrectionEntry, IssueCorrectionLines> {
public:
    using PostedSession::PostedSession;
    QHash<QString, core::Decimal> totals() const override;
    QVariantMap headerValues() const override;
    void takeHeaderValues(const QVariantMap &values) override;
    QVariantMap lineValues(int i) override;
    data::Outcome writeLine(const QVariantMap &values, int &at) override;
};
// No `brdok` opens a new document of warehouse `magacin`; a stored one is
// found by its number alone.
std::unique_ptr<IssueCorrectionSession> issueCorrectionSession(Session &s, IssueKind kind, const QString &magacin,
                                                               const std::optional<QString> &brdok);

}  // namespace lagerko
