#pragma once

#include "common/trade/editclaim.h"
#include "zuzaro/proc/core/session.h"
#include "zuzaro/proc/workorders/workorder.h"

#include <memory>
#include <optional>

namespace zuzaro {

// Work orders in the service container and their posting into the trade
// container. An order's number is also the number of its goods invoice of
// warehouse "02" (zagfak, marked with the order in its field nalog), so the
// workshop and the trade program draw from one sequence there.
//
// No transaction holds both containers. A save writes the order and a
// record that its posting is due (nalknj) in one unit of the service
// container; a second unit of the trade container then makes the order's
// invoice and stock what the stored order says; then the record goes. A
// posting cut off (a workstation killed between the two) is completed at the
// next start of any workstation, and before that order is opened, saved or
// deleted again.
//
//   auto open = OpenOrder::openNew(s);       // "Novi nalog"
//   if (!open) return;                       // refused, the user was told
//   open->order().header.vozilo = ...;
//   open->save();                            // "Upisi nalog"
//   open->close();                           // the entry closes

// The warehouse of the workshop's material and invoices.
inline QString workshopWarehouse()
{
    return QStringLiteral("02");
}

// What a refused delete or "Novi nalog" is told.
QString finishedOrderText();  // "Ne mozete brisati nalog koji je zavrsen!!!"
QString invoicedOrderText();  // an order holding an invoice or cash-bill number
QString noNumberLeftText();   // after "999999"

// An order open in an entry, claimed by it (no other entry opens it).
class OpenOrder {
public:
    // "Novi nalog": claims the number above the highest six-digit number an
    // order or a goods-invoice header of "02" holds, by appending that header
    // marked as the order's (the unique key lets one claim win; a loser takes
    // the next), then appends the order's header with today's date and the
    // time. Empty when the user gave up on a lock or no number is left after
    // "999999" (noNumberLeftText(), told).
    static std::unique_ptr<OpenOrder> openNew(Session &s);
    // "Ispravka naloga": completes the order's pending posting, claims it and
    // loads it. Empty when it is missing, another entry holds it (the user is
    // told) or the user gave up.
    static std::unique_ptr<OpenOrder> openStored(Session &s, const QString &broj);

    OpenOrder(const OpenOrder &) = delete;
    OpenOrder &operator=(const OpenOrder &) = delete;
    ~OpenOrder();

    WorkOrder &order() { return order_; }
    const WorkOrder &order() const { return order_; }

    // "Upisi nalog": the header with its totals computed from the lines
    // (ordertotals.h), the six detail tables replaced by the order's lines,
    // then the posting. A refused write of the order is told and stores
    // nothing (false); a refused posting is told and stays due, to be
    // completed later (the order is stored: true). m.kurs is read again.
    bool save();
    // The entry closes: the claim ends and m.kurs is read again from parame.
    void close();

private:
    OpenOrder(Session &s, trade::EditClaim claim, WorkOrder order);

    Session *s_;
    std::optional<trade::EditClaim> claim_;
    WorkOrder order_;
};

// The stored order `broj` with its lines in stored order; none when there is
// no such order.
std::optional<WorkOrder> loadOrder(const data::Database &service, const QString &broj);

// "Brisanje naloga" after "Da": refuses a finished order (finishedOrderText(),
// "Obratite paznju") and one holding an invoice or cash-bill number
// (invoicedOrderText()); one
// open in an entry elsewhere is refused as any claimed document. The order
// and its detail rows go with a record that its posting is due; then its
// invoice lines are taken back out of stock and deleted, and its invoice
// header stays, blanked and marked, holding the number. False when nothing
// was deleted.
bool deleteOrder(Session &s, const QString &broj);

// Completes the posting of every order whose posting is due (the workshop
// start-up). How many were completed; a refused one stays due.
int completePendingPostings(Session &s);
// The same for one order: true when nothing of it is due any more.
bool completePosting(Session &s, const QString &broj);

}  // namespace zuzaro
