#pragma once

#include "common/trade/invoicelines.h"
#include "lagerko/proc/session.h"

#include <QDate>
#include <QList>

#include <optional>

namespace lagerko {

// An offer (pro-forma invoice): its header (zagpon) and its lines
// (ponstav). A header is found by its number alone, which is the table's
// key; its lines are those of its number in its warehouse, in stored order.
// Offers move no stock and post nothing.
struct OfferHeader {
    QString brdok, magacin;
    QDate datum, valuta;
    QString kupdob, nazkom;  // blank without a customer
    Decimal euro;            // "Vrednost eura:"
    QString obrpor = QStringLiteral("D");  // "Racunam porez:"
    int rokpla = 0;
    QString radnik;  // the salesman, never the logged-in user
    QString izjava;
    QDate datizj;
    QString razduz = QStringLiteral("D");
    QString r1;  // read, never written by the entry
};

// Offer lines have the fields of the invoice lines, and the same arithmetic.
using OfferLine = InvoiceLine;

struct Offer {
    OfferHeader header;
    QList<OfferLine> lines;
};

// "Racunam porez:" as a switch.
bool offerChargesVat(const QString &obrpor);

// The next offer number: the highest number of every warehouse's offers, by
// value, plus one, six digits ("000001" for none). A deleted last number
// comes again.
QString nextOfferNumber(const data::Database &db);

// The header of a number; none when there is none.
std::optional<OfferHeader> offerHeader(const data::Database &db, const QString &brdok);
// The offer of a number: its header and the lines of its warehouse in stored
// order, numbered from 1, each with its article's name and unit as roba holds
// them now (blank for an article no longer there) and pvrednost = kolicina x
// cenasapor. None without a header.
std::optional<Offer> loadOffer(const data::Database &db, const QString &brdok);

// The line of the boxes as the offer keeps it, by the invoice lines' rule
// (goodsLine): VAT on the discounted price under "D"; the final price the
// discounted price (with VAT under "D") unless one was typed over it; the
// margin 100 over a purchase price of 0. The header's rate and switch go
// with it. None without an article or with a quantity or final price of 0.
std::optional<OfferLine> offerLine(const OfferHeader &h, const LineInput &in);
// The lines worked out again under the header's switch and rate, a typed
// final price included ("Racunam porez:" changed).
void repriceOfferLines(QList<OfferLine> &lines, const OfferHeader &h);
// The five totals of the lines page; pvred is their "Prodajna vrednost:".
LineTotals offerTotals(const QList<OfferLine> &lines, const QString &obrpor);

// The markup ladder of the lines page over a purchase price: 21 steps of 0
// to 200 %, procenat right-aligned in three characters ("  0", " 10", ...
// "200"), iznos = ncena x (1 + procenat/100) at two decimals.
struct LadderStep {
    QString procenat;
    Decimal iznos;
};
QList<LadderStep> markupLadder(Decimal ncena);

// How a save ended.
struct SavedOffer {
    bool written = false;
    QString brdok;            // the number written
    bool renumbered = false;  // another workstation had saved the proposed number meanwhile
};

// "Prihvati", one unit of work: the header with the totals of the lines,
// the lines stored under the number (in the warehouse stored before and in
// the header's) removed, and the lines inserted under the header's
// warehouse, date, customer, salesman and stock switch. A new offer keeps
// its proposed number unless another workstation saved that number
// meanwhile: then it takes the next free one and the user is told. An
// existing offer deleted meanwhile is told and nothing is written.
SavedOffer saveOffer(Session &s, const Offer &o, bool isNew);

// "Brisanje", one unit of work: the header and the lines of its warehouse.
// Refused while the offer is open in an entry (the user is told who has
// it). False when nothing was deleted.
bool deleteOffer(Session &s, const QString &brdok);

// "Uradi" of the copy: offer `brdok` under the next number to the customer
// `kupdob` (blank: none) named `nazkom`, header and the lines of its
// warehouse in one unit, dates, prices and totals kept. The new number;
// empty when nothing was written or the offer is gone (told).
QString copyOffer(Session &s, const QString &brdok, const QString &kupdob, const QString &nazkom);

}  // namespace lagerko
