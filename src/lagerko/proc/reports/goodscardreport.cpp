/*
 * Builds an article's card in two stages. Movements come from `cardLines` and levellings from
 * `nivstav`, and both go into one list of rows without running figures. That list is then sorted,
 * and a single pass over it works out the stock, the balance and the totals. The sort must come
 * before the pass, because a levelling's value depends on the stock reached by the rows ahead of
 * it. Each row carries its own share of the received and issued totals, since a transfer's share
 * differs from its printed quantities.
 */
#include "lagerko/proc/reports/goodscardreport.h"

#include "common/data/fieldmap.h"

#include <QSqlQuery>

#include <algorithm>
#include <tuple>

namespace lagerko {
namespace {

using namespace Qt::StringLiterals;
using namespace data::fieldvalue;

constexpr int kValueScale = 2;
constexpr int kQuantityScale = 3;

// The order the sources are read in: costings, levellings, transfers, VRD,
// LOM, then the issues as CardKind has them.
int sourceOf(CardKind k)
{
    switch (k) {
    case CardKind::Costing: return 0;
    case CardKind::Transfer: return 2;
    default: return int(k) + 1;
    }
}
constexpr int kLevellingSource = 1;

// A row with what is needed to place and total it but is not printed. For each row that is not a
// levelling, received less issued equals ukolicina less ikolicina, so the card's ulaz less izlaz
// ends on the closing stock.
struct Placed {
    GoodsCardRow row;
    int source = 0;
    qint64 id = 0;
    Decimal received;  // what the row adds to the received total
    Decimal issued;    // and to the issued total
};

bool isReceipt(CardKind k)
{
    return k == CardKind::Costing || k == CardKind::Transfer || k == CardKind::Vrd || k == CardKind::Lom;
}

}  // namespace

GoodsCard robkar(const data::Database &db, const QString &magacin, const QString &sifrob, const QDate &od, const QDate &do_,
                 CardKinds kinds)
{
    GoodsCard card;
    const QString w = magacin.trimmed(), article = sifrob.trimmed();
    if (article.isEmpty() || od > do_)
        return card;
    const bool receipts = kinds != CardKinds::Issues, issues = kinds != CardKinds::Receipts;

    std::vector<Placed> rows;
    for (const CardLine &l : cardLines(db, w, article, od, do_)) {
        // The kind filter works per side: a receipt line needs `receipts`, any other line needs
        // `issues`.
        if (isReceipt(l.kind) ? !receipts : !issues)
            continue;
        Placed p{{}, sourceOf(l.kind), l.id, {}, {}};
        GoodsCardRow &r = p.row;
        const Decimal kolicina = l.kolicina.rounded(kQuantityScale);
        r.datum = l.datum;
        r.dokument = cardLabel(l.kind);
        r.brdok = l.brdok.left(9);
        r.nazdob = l.nazdob.left(30).trimmed();
        r.pcena = l.pcena;
        if (l.kind == CardKind::Transfer) {
            // Both sides are tested separately because both can hold. A quantity of 4 moved within
            // `w` prints 4 in and 4 out, adds 0 to the received total and leaves the stock alone.
            // Moved out only, it adds -4 to received and nothing to issued.
            r.nazdob.clear();
            // a transfer within the warehouse moves both sides, as the stock counts it
            if (l.magacinz == w) {
                r.ukolicina = kolicina;
                p.received += kolicina;
            }
            if (l.magacin == w) {
                r.ikolicina = kolicina;
                p.received -= kolicina;
            }
        } else if (isReceipt(l.kind)) {
            r.ukolicina = kolicina;
            p.received = kolicina;
        } else {
            r.ikolicina = kolicina;
            p.issued = kolicina;
        }
        if (l.kind == CardKind::Costing) {
            r.ncena = l.ncena;
            r.duguje = (kolicina * l.pcena).rounded(kValueScale);
            r.staje = 3;
            r.pravdok = r.brdok;
        } else if (l.kind == CardKind::Invoice) {
            r.potrazuje = (kolicina * l.pcena).rounded(kValueScale);  // before the rabat
            r.staje = 4;
            r.pravdok = r.brdok;
        }
        rows.push_back(std::move(p));
    }
    if (receipts) {
        // the warehouse's retail levellings of the article
        QSqlQuery q = db.exec(u"SELECT id, datum, brdok, marza FROM nivstav WHERE sifrob = ? AND magacin = ? "
                              "AND datum >= ? AND datum <= ?"_s,
                              {article, w, od, do_});
        while (q.next()) {
            Placed p;
            p.source = kLevellingSource;
            p.id = q.value(0).toLongLong();
            GoodsCardRow &r = p.row;
            r.datum = date(q.value(1));
            r.brdok = text(q.value(2)).trimmed().left(9);
            r.dokument = u"Nivelacija"_s;
            r.pcena = decimal(q.value(3), -1);
            r.staje = 2;
            // Dropping two leading characters gives the levelling the same key as the costing it
            // goes with: "N-0012/24" becomes "0012/24". On one date staje then puts the levelling
            // (2) before that costing (3).
            r.pravdok = r.brdok.mid(2, 7).trimmed();
            rows.push_back(std::move(p));
        }
    }
    // Kinds that set no pravdok have an empty key, so they stand first within their date. Source
    // and id break the remaining ties, which keeps the order the same from run to run even though
    // std::sort is not stable.
    std::sort(rows.begin(), rows.end(), [](const Placed &a, const Placed &b) {
        return std::tie(a.row.datum, a.row.pravdok, a.row.staje, a.source, a.id) <
               std::tie(b.row.datum, b.row.pravdok, b.row.staje, b.source, b.id);
    });

    Decimal stanje, saldo;
    int rb = 0;
    for (Placed &p : rows) {
        GoodsCardRow &r = p.row;
        if (r.levelling()) {
            // A levelling revalues the stock held and moves none of it. With 10 held and a
            // difference of 5 it shows quantity 10 and debit 50, and the stock stays 10. That is
            // why it skips the stock and the received and issued totals.
            r.ukolicina = stanje;
            r.duguje = (stanje * r.pcena).rounded(kValueScale);
        } else {
            stanje += r.ukolicina - r.ikolicina;
            card.ulaz += p.received;
            card.izlaz += p.issued;
        }
        saldo += r.duguje - r.potrazuje;
        card.duguje += r.duguje;
        card.potrazuje += r.potrazuje;
        r.stanje = stanje;
        r.saldo = saldo;
        r.rb = ++rb;
        card.rows.append(std::move(r));
    }
    card.stanje = stanje;
    card.saldo = saldo;
    return card;
}

}  // namespace lagerko
