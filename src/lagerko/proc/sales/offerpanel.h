#pragma once

#include "common/core/decimal.h"
#include "common/data/database.h"
#include "lagerko/proc/sales/colours.h"

#include <QDate>

namespace lagerko {

using core::Decimal;

// The offer panel of the lines pages: the customer's latest offer line for
// the article. Without one the six boxes show 0 on NoOffer.
struct OfferPanel {
    bool found = false;
    QString ponuda;        // "Ponuda:", the offer's number
    Decimal cena;          // "Cena:", offered price before the discount
    Decimal rabat;         // "Rabat:"
    Decimal cenaSaRabatom; // "Cen. sa rab:", cena x (1 - rabat/100)
    QDate datum;           // "Datum:", the offer line's date
    Decimal kolicina;      // "Kolicina:"
    bool expired = false;  // the offer's date + its term in days lies before the document's date

    QString banner() const;  // "ISTEKLA JE PONUDA" when expired, else empty
    ColourRole boxes() const { return found ? ColourRole::Offer : ColourRole::NoOffer; }
    // The banner and the panel behind the boxes.
    ColourRole panel() const { return expired ? ColourRole::Offer : ColourRole::Neutral; }
};

// The newest offer line (ponstav) of `sifrob` to `kupdob`, judged against
// the date of the document being entered. An offer whose header (zagpon) is
// missing or has no date never counts as expired.
OfferPanel offerPanel(const data::Database &db, const QString &sifrob, const QString &kupdob, const QDate &documentDate);

}  // namespace lagerko
