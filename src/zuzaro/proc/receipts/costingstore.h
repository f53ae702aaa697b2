#pragma once

#include "zuzaro/proc/core/session.h"
#include "zuzaro/proc/receipts/costing.h"

#include <QVariantMap>

#include <optional>

namespace zuzaro {

// The workshop's costings in the trade container: every header of every
// warehouse and kind is listed; the number is typed and belongs to one
// costing of any warehouse; a costing the trade program has locked or
// posted (zakljucan, knjizen) is neither changed nor deleted here.

QString costingNumberTakenText();  // "Vec postoji taj broj kalkulacije"
// What a locked or posted costing is told; empty when it may be changed.
QString costingRefusal(int zakljucan, int knjizen);
// The same for the costing as it is stored now.
QString storedCostingRefusal(const data::Database &trade, const QString &magacin, const QString &brdok);

// The warehouse of a typed code as magacin holds it; none when there is none.
std::optional<QString> costingWarehouse(const data::Database &trade, const QString &code);
// The rate (zbir) of a tariff; none when there is no such tariff.
std::optional<Decimal> tariffRate(const data::Database &trade, const QString &sifra);

// Whether a costing header of any warehouse holds the number.
bool costingNumberTaken(const data::Database &trade, const QString &brdok);

// The list "Zaduzenje": every header in the order of `tag` (datum, magacin,
// brdok, nazdob), with its id.
QList<QVariantMap> costingListRows(const data::Database &trade, const QString &tag);

// A stored costing with its supplier's address and place and its lines in
// stored order, each with the article's name and unit; "Nabavna cena:" is
// read back from the stored net price. None without a header.
std::optional<Costing> loadCosting(const data::Database &trade, const QString &magacin, const QString &brdok);

// The payments of costing `brdok` in the service container, in stored order.
CostingPayments costingPayments(const data::Database &service, const QString &brdok, Decimal bankaIznos,
                                Decimal komitentIznos);

enum class CostingWrite {
    Written,
    NumberTaken,  // a new costing's number is held by another header meanwhile
    Refused,      // locked or posted by the trade program (costingRefusal)
    NotFound,     // the stored costing is gone
    NotWritten,   // the user gave up waiting, or the write was refused (told)
};

// "Prihvati", in one unit of work on the trade container: the header
// (appended for a new costing, whose number is tested again inside the unit,
// or rewritten), the stock the stored lines posted taken back, the lines
// replaced and posted: ukol grows by kolicina, uvrednost by kolicina x the
// net price, which kalkstav.ncena stores; the prices follow the stored
// receipts as the trade program's saves set them. A missing stock row is made.
CostingWrite saveCosting(Session &s, const Costing &c, bool isNew);

// The list's "Brisanje", in one unit of work: the stock the lines posted
// taken back, the lines and the header removed. A missing stock row is told
// ("Nesto nije u redu sa bazom zaliha") and its line removed all the same.
CostingWrite deleteCosting(Session &s, const QString &magacin, const QString &brdok);

// The print of a stored costing (layout kalkul): its lines and the values
// of the list's two prints; `withCosts` ("Stampanje SCD") adds the dependent
// costs and the VAT on the net purchase value.
struct CostingPrint {
    QList<QVariantMap> rows;
    QVariantMap values;
};
std::optional<CostingPrint> costingPrint(const data::Database &trade, const QString &magacin, const QString &brdok,
                                         bool withCosts);

}  // namespace zuzaro
