#pragma once

#include "lagerko/proc/printdata.h"
#include "lagerko/proc/session.h"

namespace lagerko {

// The six prints of the offer list: the offer (layout ponude), the pro-forma
// invoice (predracun) and the offer with pictures (ponudes1), each in
// dinars (koef the offer's rate euro) or in euro (koef 1).
enum class OfferPrint { Ponuda, Predracun, Slike };
enum class OfferCurrency { Din, Eur };
QString offerPrintLayout(OfferPrint print);

// One of them over the stored offer `brdok`. Rows: the lines of the
// offer's warehouse in stored order, rb from 1, the line's fields, naziv
// and jm from roba (blank for an article no longer there), ncena, npcena
// and pvrednost 0; cena (pcena x koef) and iznos (the line's value x
// koef: net of the rebate for the dinar offer and pro-forma, before it
// for the other four); the picture print's lokacija, the article's picture
// in the picture folder (slike), else "bk.jpg" there. Values: brdok,
// magacin, datum, valuta, rokpla, mobrpor, r1, olir1 ("R-1" or two
// blanks), sifkupdob and the customer's nazkupdob, adrkupdob, meskupdob,
// telkupdob, matkupdob (maticni), zirkupdob, naz1kupdob (not on the
// picture prints), koef, novac ("DIN" or "EUR"), naslov ("PONUDA" or
// "PREDRAČUN"), slike (a picture print), pdv (VAT charged),
// rabati (the rebate shown), and the sums: spvre (the net after the rebate
// for the dinar offer and pro-forma, before it for the other four), srab (the
// rebate; 0 where spvre is after it), spor (the VAT, on the discounted
// price; 0 without VAT), suku (the value, the offer's pvred), slovima
// (suku x koef in words), and each sum times koef as shown (kspvre,
// ksrab, kspor, ksuku).
PrintData offerPrint(const Session &s, const QString &brdok, OfferPrint print, OfferCurrency currency);

// "Export u excel": the lines of the offer's own warehouse in the columns
// of the buffer pponstav, field names first, as <number>.xlsx in the export
// folder (every character a safe file name may not hold written as "-"),
// after "Exportujem" with the file's name; an article missing from roba is
// told and leaves its name and unit empty. The file's path; empty when
// nothing was written (the user was told why).
QString exportOffer(Session &s, const QString &brdok);

}  // namespace lagerko
