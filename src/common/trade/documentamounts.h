#pragma once

#include "common/core/decimal.h"

#include <QList>
#include <QVariantList>
#include <QVariantMap>

#include <optional>

class QSqlQuery;

namespace trade {

using core::Decimal;

// The amounts of an invoice-built document (goods and service invoices,
// internal delivery notes), computed once from its lines at the rounding its
// print shows, stored in its header and read back by the print, the list,
// the customer card, the specifications and the ledger posting.
struct DocumentAmounts {
    Decimal osnovica;    // net of VAT
    Decimal porez;       // VAT (0 for a document that charges none)
    Decimal osn8, pdv8;  // net and VAT of the lower class (8 and 10 %)
    Decimal osn18, pdv18;  // of the higher class (18 and 20 %)
    Decimal iznos;       // the amount owed: osnovica + porez, the header's pvred

    // The header columns besides pvred (iznos), by name, at two decimals,
    // added to the header's other `values`.
    QVariantMap columns(QVariantMap values = {}) const;
    // The amounts stored in a header row (`q` positioned on it); none for a
    // header stored before they were kept.
    static std::optional<DocumentAmounts> stored(const QSqlQuery &q);
};

// Goods invoices and internal notes round each line's net and VAT before
// they are added; service invoices add the lines and round the sums.
enum class AmountRounding { PerLine, Sums };

class DocumentAmountsBuilder {
public:
    // A line of this net amount (unrounded) at this VAT rate.
    void add(Decimal net, Decimal stopa);
    DocumentAmounts result(bool vat, AmountRounding rounding) const;
    // The total before any rounding (the cash receipt words it at a rate).
    Decimal unroundedTotal(bool vat) const { return vat ? net_ + vat_ : net_; }

private:
    Decimal net_, vat_, netRounded_, vatRounded_, osn8_, pdv8_, osn18_, pdv18_;
};

}  // namespace trade
