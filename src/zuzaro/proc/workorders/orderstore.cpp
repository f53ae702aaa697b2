/*
 * Stores work orders in the service database and keeps the matching invoice and stock of warehouse
 * 02 in the trade database in step with them. One unit cannot span both, so a save or delete
 * writes the order together with a note in nalknj, and post() then carries the change over in a
 * unit of the trade database and removes the note. When posting fails the note stays, and a later
 * opening of the order or completePendingPostings tries again. An order is changed only while its
 * claim is held, from openNew or openStored until close.
 */
#include "zuzaro/proc/workorders/orderstore.h"

#include "common/trade/invoicelines.h"
#include "common/trade/numbering.h"
#include "common/trade/partners.h"
#include "common/trade/stock.h"
#include "zuzaro/proc/core/company.h"
#include "zuzaro/proc/core/library.h"
#include "zuzaro/proc/core/unitofwork.h"
#include "zuzaro/proc/workorders/ordertotals.h"

#include <QDateTime>
#include <QSqlQuery>
#include <QUuid>

namespace zuzaro {
namespace {

const QString kOrders = QStringLiteral("nalozi");
const QString kPending = QStringLiteral("nalknj");
const QString kHeaders = QStringLiteral("zagfak");
const QString kLines = QStringLiteral("fakstav");
const QString kInvoiceKey = QStringLiteral("magacin = ? AND brdok = ?");
constexpr int kLastNumber = 999999;

// The VAT tariff every posted line carries.
const QString kTariff = QStringLiteral("20");

// The values stand in the order of the placeholders in kInvoiceKey: warehouse first, then number.
QVariantList invoiceKey(const QString &broj)
{
    return {workshopWarehouse(), broj.trimmed()};
}

// One detail table of an order: its rows read and written through `map`.
template <class T>
QList<T> readRows(const data::Database &db, const QString &table, const data::FieldMap<T> &map, const QString &broj)
{
    return map.all(db, QStringLiteral("SELECT * FROM %1 WHERE broj = ? ORDER BY %2").arg(table, db.orderBy(table, u"broj")),
                   {broj});
}

template <class T>
void writeRows(const data::Database &db, const QString &table, const data::FieldMap<T> &map, const QString &broj,
               const QList<T> &rows)
{
    // The rows are replaced as a whole, so a line removed in the entry disappears here too. This
    // opens no unit of its own; the caller's unit keeps the delete and the inserts together.
    db.exec(QStringLiteral("DELETE FROM %1 WHERE broj = ?").arg(table), {broj});
    for (const T &row : rows) {
        QVariantMap values = map.bound(db, table, row);
        // Set after the mapped values, so that the row belongs to this order whatever number the
        // line itself carried.
        values.insert(QStringLiteral("broj"), broj);
        data::insertRow(db, table, values);
    }
}

// deleteOrder clears these tables. They must be the same ones writeDetails fills, or a deleted
// order would leave rows behind that a later order of that number would load.
const QStringList &detailTables()
{
    static const QStringList tables{QStringLiteral("nalmat"), QStringLiteral("nalusl"), QStringLiteral("nalrad"),
                                    QStringLiteral("nalost"), QStringLiteral("nalprim"), QStringLiteral("nalbod")};
    return tables;
}

// The order's detail tables replaced by its lines, inside the unit.
void writeDetails(const data::Database &db, const WorkOrder &o)
{
    const QString &broj = o.header.broj;
    writeRows(db, QStringLiteral("nalmat"), materialLineFields(), broj, o.materijal);
    writeRows(db, QStringLiteral("nalusl"), serviceLineFields(), broj, o.usluge);
    writeRows(db, QStringLiteral("nalrad"), workerLineFields(), broj, o.radnici);
    // An order has one damage record or none, written as a list of one or zero rows; loadOrder
    // takes the first row back.
    QList<BodyDamage> damage;
    if (o.ostecenja)
        damage << *o.ostecenja;
    writeRows(db, QStringLiteral("nalost"), bodyDamageFields(), broj, damage);
    writeRows(db, QStringLiteral("nalprim"), complaintFields(), broj, o.primedbe);
    writeRows(db, QStringLiteral("nalbod"), payShareFields(), broj, o.bodovi);
}

// Notes inside the service unit that the order's posting is due; the token
// names this write.
QString notePending(const data::Database &db, const QString &broj)
{
    // Suppose post() has read token A when another save replaces it with token B. Its closing
    // delete asks for A, matches nothing, and the note for the newer save remains.
    const QString token = QUuid::createUuid().toString(QUuid::WithoutBraces);
    // Removing the earlier note first leaves one per order, so however many saves are waiting, one
    // posting of the latest state settles them.
    db.exec(QStringLiteral("DELETE FROM nalknj WHERE broj = ?"), {broj});
    data::insertRow(db, kPending, {{QStringLiteral("broj"), broj}, {QStringLiteral("zahtev"), token}});
    return token;
}

QString postingDelayedText()
{
    return QStringLiteral("Nalog je upisan, ali materijal nije proknjizen na zalihe magacina 02.\n"
                          "Knjizenje ce biti zavrseno pri sledecem otvaranju naloga ili pokretanju programa.");
}

QString foreignInvoiceText(const QString &broj)
{
    return QStringLiteral("Broj %1 u magacinu 02 vec nosi fakturu koja nije faktura ovog naloga.\n"
                          "Ta faktura nije menjana, a materijal naloga nije proknjizen na zalihe.")
        .arg(broj);
}

// The invoice line of a material line by the trade's line rule: tariff "20"
// at 20 %, VAT charged when the order charges it, the price as entered. A
// line at price 0 still takes its goods off stock.
trade::InvoiceLine postedLine(const MaterialLine &m, const OrderHeader &h)
{
    trade::LineInput in;
    in.sifrob = m.sifra.trimmed();
    in.naziv = m.naziv;
    in.jm = m.jm;
    in.tarifa = kTariff;
    in.kolicina = m.kolicina;
    in.ncena = m.ncena;
    in.npcena = m.pcena;
    in.pcena = m.pcena;
    in.stopa = orderVatRate();
    // No result means that the line rule gives no line, as at price 0. The line is then filled in
    // by hand below, so that its quantity still leaves the stock.
    std::optional<trade::InvoiceLine> line = trade::goodsLine(in, h.chargesVat());
    if (!line) {
        line.emplace();
        line->sifrob = in.sifrob;
        line->naziv = in.naziv;
        line->jm = in.jm;
        line->tarifa = in.tarifa;
        // Quantity and price are rounded here to the trade's scales, since this line did not come
        // from goodsLine. The selling prices and amounts keep their defaults.
        line->kolicina = in.kolicina.rounded(trade::linescale::kolicina);
        line->ncena = in.ncena.rounded(trade::linescale::price);
        line->stopa = in.stopa;
    }
    // Set for both kinds of line, after the branch, because the posting finds and reverses lines
    // by warehouse and number.
    line->brdok = h.broj;
    line->magacin = workshopWarehouse();
    line->euro = h.kurs;
    line->obrpor = h.chargesVat() ? QStringLiteral("D") : QStringLiteral("N");
    return *line;
}

QList<trade::InvoiceLine> postedLines(const WorkOrder &o)
{
    QList<trade::InvoiceLine> lines;
    // A line without an article code, or whose quantity rounds to zero, moves no stock. It stays
    // in the order but gets no invoice line.
    for (const MaterialLine &m : o.materijal)
        if (!m.kolicina.rounded(trade::linescale::kolicina).isZero() && !m.sifra.trimmed().isEmpty())
            lines << postedLine(m, o.header);
    // Numbered only now, when the skipped lines are already out.
    trade::renumber(lines);
    return lines;
}

// Done means that the trade unit was written, NotDue that no note was waiting, Foreign that the
// number's header belongs to something else. Refused covers a lock, a stock movement or a unit
// that failed, and is the one outcome that leaves the note for another try.
enum class Posted { Done, NotDue, Foreign, Refused };

// Makes the order's invoice of "02" and its stock what the stored order
// says, in one unit of the trade container: the lines the invoice holds are
// taken back out of stock and deleted, the stored order's lines written and
// issued; an order gone leaves the header blanked, holding its number. The
// order and the record of its posting are read under the header's lock, so
// two workstations completing one posting take turns and the later one
// finds it done. Then the record of the posting goes, unless a later save
// renewed it meanwhile.
Posted post(Session &s, const QString &broj)
{
    data::Database &db = s.trade();
    data::Database &service = s.service();
    const QVariantList key = invoiceKey(broj);
    QString token;
    Posted outcome = Posted::Refused;
    const bool written = runUnit(s, db, [&](UnitOfWork &uow) {
        // Reset inside the body, so that if the unit runs it again, no outcome of an earlier run
        // is left over.
        outcome = Posted::Refused;
        if (!data::rolock(uow, kHeaders, kInvoiceKey, key))
            return false;
        // The note is read before the order. A save that comes in between then costs one posting
        // too many, as its new token survives; read the other way round, the note of a newer save
        // could be removed after posting older lines.
        const QVariant due = service.scalar(QStringLiteral("SELECT zahtev FROM nalknj WHERE broj = ?"), {broj});
        if (!due.isValid()) {
            outcome = Posted::NotDue;
            return false;
        }
        token = due.toString();
        const std::optional<WorkOrder> order = loadOrder(service, broj);
        QSqlQuery h = db.exec(QStringLiteral("SELECT id, nalog FROM zagfak WHERE %1 ORDER BY %2")
                                  .arg(kInvoiceKey, db.orderBy(kHeaders, u"magbrdok")),
                              key);
        std::optional<qint64> id;
        if (h.next()) {
            // Only a header marked as this order's: an older one of the number stays as it is.
            if (h.value(1).toString().trimmed() != broj) {
                outcome = Posted::Foreign;
                return false;
            }
            // From here id and order give the cases: both set writes the invoice, id alone blanks
            // the header of a deleted order, and neither leaves no header to write.
            id = h.value(0).toLongLong();
        } else if (order) {
            id = data::insertRow(db, kHeaders,
                                 {{QStringLiteral("brdok"), broj}, {QStringLiteral("magacin"), workshopWarehouse()},
                                  {QStringLiteral("nalog"), broj}});
        }
        // What goes back to stock is taken from the invoice as it was last posted, not worked out
        // from the order. If 5 pieces were posted and the order now says 3, 5 return and 3 are
        // issued, so the stock rises by 2.
        const QList<trade::InvoiceLine> old =
            trade::readInvoiceLines(db, kLines, kInvoiceKey, key, QStringLiteral("magbrdok"));
        const QList<trade::InvoiceLine> lines = order ? postedLines(*order) : QList<trade::InvoiceLine>{};
        // Old and new articles are locked together before the first movement. An article dropped
        // from the order is only among the old lines, yet its stock changes too.
        if (!trade::lockStock(uow, trade::stockKeys(old) + trade::stockKeys(lines)))
            return false;
        // This runs before the lines are deleted and before the new ones are issued, so the pieces
        // returned are there for the new issue.
        for (const trade::InvoiceLine &l : old)
            if (!trade::zizlazb(uow, kLines, l.magacin, l.sifrob, l.kolicina, l.ncena, l.pcena))
                return false;
        db.exec(QStringLiteral("DELETE FROM fakstav WHERE %1").arg(kInvoiceKey), key);
        if (id && order) {
            const OrderHeader &o = order->header;
            trade::insertInvoiceLines(db, kLines, lines, o.datum, o.kupdob.trimmed(), QString(), QStringLiteral("D"));
            for (const trade::InvoiceLine &l : lines)
                if (!trade::zizlaz(uow, kLines, l.magacin, l.sifrob, l.kolicina, l.ncena, l.pcena))
                    return false;
            const QVariantMap values{
                {QStringLiteral("datum"), data::dateValue(o.datum)},
                {QStringLiteral("kupdob"), o.kupdob.trimmed()},
                // an owner not in kupdob: the code with a blank name, never another partner's
                {QStringLiteral("nazkom"), trade::partnerName(db, o.kupdob)},
                {QStringLiteral("euro"), o.kurs.toVariant(4)},
                {QStringLiteral("obrpor"), o.chargesVat() ? QStringLiteral("D") : QStringLiteral("N")},
                {QStringLiteral("izjava"), QStringLiteral("N")},
                {QStringLiteral("razduz"), QStringLiteral("D")},
                {QStringLiteral("nalog"), broj},
            };
            // The header's amounts are summed from the very lines just inserted, so the two cannot
            // differ.
            data::updateRow(db, kHeaders, *id, trade::lineTotals(lines, o.chargesVat()).headerColumns(values));
        } else if (id) {
            // The number stays in nalog, so a later posting still knows the header as this
            // order's. The row also keeps nextOrderNumber and the insert in openNew from giving
            // the number out again.
            data::updateRow(db, kHeaders, *id,
                            trade::DocumentAmounts().columns({{QStringLiteral("nazkom"), QString()},
                                                              {QStringLiteral("kupdob"), QString()},
                                                              {QStringLiteral("valuta"), data::dateValue({})},
                                                              {QStringLiteral("pvred"), 0},
                                                              {QStringLiteral("nvred"), 0},
                                                              {QStringLiteral("rabat"), 0},
                                                              {QStringLiteral("marza"), 0},
                                                              {QStringLiteral("nalog"), broj}}));
        }
        // Set as the last step of the body, but the unit can still fail to commit after it.
        outcome = Posted::Done;
        return true;
    });
    if (outcome == Posted::Foreign)
        s.ui().message(QStringLiteral("Upozorenje"), foreignInvoiceText(broj));
    // Done without a written unit therefore counts as refused. NotDue and Foreign also come back
    // unwritten, but with nothing left to try, so they pass.
    if (outcome == Posted::Refused || (outcome == Posted::Done && !written))
        return Posted::Refused;
    // Done, or nothing can be done (a header not the order's): the record goes
    // unless a later save renewed it.
    if (outcome != Posted::NotDue)
        writeInOneUnit(s, service, [&](UnitOfWork &) {
            // A separate unit of the other database, after the trade one is committed. If it
            // fails, the order is merely posted once more: the same lines go back and out again,
            // and the stock ends where it was.
            service.exec(QStringLiteral("DELETE FROM nalknj WHERE broj = ? AND zahtev = ?"), {broj, token});
        });
    return outcome;
}

// The number above the highest six-digit number of an order or a header of "02".
int nextOrderNumber(const data::Database &trade, const data::Database &service)
{
    int highest = 0;
    if (const std::optional<QString> n = trade::highestNumber(trade, kHeaders, workshopWarehouse()))
        highest = n->toInt();
    // Among six-digit texts, text order is number order, so the first fit is the highest. From 98
    // and 000123, sorted downwards, 98 is passed over for its length and 123 is taken; with 000120
    // as the highest in the trade database the result is 124.
    QSqlQuery q = service.exec(QStringLiteral("SELECT TRIM(broj) FROM nalozi ORDER BY 1 DESC"));
    while (q.next()) {
        bool ok = false;
        const QString broj = q.value(0).toString();
        const int n = broj.toInt(&ok);
        if (ok && broj.size() == 6) {
            highest = std::max(highest, n);
            break;
        }
    }
    // Only a starting point, since nothing is locked here. openNew makes the number its own by
    // inserting the header.
    return highest + 1;
}

// Run after a save and on closing, because openNew gives a new order its kurs from the session's
// value.
void reloadKurs(Session &s)
{
    if (s.servis)
        s.m.kurs = storedKurs(s.service());
}

}  // namespace

QString finishedOrderText()
{
    return QStringLiteral("Ne mozete brisati nalog koji je zavrsen!!!");
}

QString invoicedOrderText()
{
    return QStringLiteral("Ne mozete brisati nalog za koji je izdata faktura ili gotovinski racun!!!");
}

QString noNumberLeftText()
{
    return QStringLiteral("Nema vise slobodnih brojeva naloga: poslednji je 999999.");
}

// Takes no lock. A caller that must rely on the result calls it under the order's claim or a row
// lock, as openStored, post and deleteOrder do.
std::optional<WorkOrder> loadOrder(const data::Database &service, const QString &broj)
{
    const QString key = broj.trimmed();
    std::optional<OrderHeader> header = orderHeaderFields().first(
        service, QStringLiteral("SELECT * FROM nalozi WHERE broj = ? ORDER BY %1").arg(service.orderBy(kOrders, u"broj")),
        {key});
    // post() takes this empty result for a deleted order, and then returns its material and blanks
    // the invoice header.
    if (!header)
        return std::nullopt;
    WorkOrder o;
    o.header = std::move(*header);
    o.materijal = readRows(service, QStringLiteral("nalmat"), materialLineFields(), key);
    o.usluge = readRows(service, QStringLiteral("nalusl"), serviceLineFields(), key);
    o.radnici = readRows(service, QStringLiteral("nalrad"), workerLineFields(), key);
    const QList<BodyDamage> damage = readRows(service, QStringLiteral("nalost"), bodyDamageFields(), key);
    if (!damage.isEmpty())
        o.ostecenja = damage.front();
    o.primedbe = readRows(service, QStringLiteral("nalprim"), complaintFields(), key);
    o.bodovi = readRows(service, QStringLiteral("nalbod"), payShareFields(), key);
    return o;
}

OpenOrder::OpenOrder(Session &s, trade::EditClaim claim, WorkOrder order)
    : s_(&s), claim_(std::move(claim)), order_(std::move(order))
{
}

// An OpenOrder dropped without close() still gives up its claim. After an earlier close() only the
// reload of kurs is repeated.
OpenOrder::~OpenOrder()
{
    close();
}

std::unique_ptr<OpenOrder> OpenOrder::openNew(Session &s)
{
    const int first = nextOrderNumber(s.trade(), s.service());
    QString broj;
    std::optional<trade::EditClaim> claim;
    bool full = false;
    // The header of "02" claims the number: its unique key lets one
    // workstation have it, and the others take the next.
    const bool claimed = runUnit(s, s.trade(), [&](UnitOfWork &uow) {
        // Both are reset at the start of the body, so a repeated run begins without a claim or a
        // mark from the run before.
        claim.reset();
        full = false;
        // Two workstations may both start at 124. One inserts 000124; the other has its insert
        // ignored, goes on to 125 and takes that if it is free.
        for (int n = first;; ++n) {
            // Tested before the insert, since 1000000 would have seven characters and every search
            // here expects six.
            if (n > kLastNumber) {
                full = true;
                return false;
            }
            broj = QString::number(n).rightJustified(6, u'0');
            if (s.trade().insertOrIgnore(kHeaders, {{QStringLiteral("brdok"), broj},
                                                    {QStringLiteral("magacin"), workshopWarehouse()},
                                                    {QStringLiteral("nalog"), broj}}))
                break;
        }
        // Taken in the unit that inserted the header, so the number and the claim on it come about
        // together or not at all.
        claim = trade::EditClaim::takeIn(uow, s, kOrders, workshopWarehouse(), broj);
        return claim.has_value();
    });
    if (full)
        s.ui().message(QStringLiteral("Upozorenje"), noNumberLeftText());
    if (!claimed)
        return nullptr;
    WorkOrder o;
    o.header.broj = broj;
    o.header.datum = QDate::currentDate();
    o.header.vreme = QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
    o.header.kurs = s.m.kurs;
    // The order's own row is in the service database and needs a second unit, begun only once the
    // number is held. From here on the order exists even if the entry is never saved.
    const bool stored = writeInOneUnit(s, s.service(), [&](UnitOfWork &) {
        data::insertRow(s.service(), kOrders,
                        orderHeaderFields().bound(s.service(), kOrders, o.header,
                                                  {QStringLiteral("broj"), QStringLiteral("datum"), QStringLiteral("vreme")}));
    });
    if (!stored) {  // the number stays held by its header of "02"
        claim->release();
        return nullptr;
    }
    return std::unique_ptr<OpenOrder>(new OpenOrder(s, std::move(*claim), std::move(o)));
}

std::unique_ptr<OpenOrder> OpenOrder::openStored(Session &s, const QString &broj)
{
    const QString key = broj.trimmed();
    // A first look before claiming anything: for an order that does not exist, nothing is posted
    // or claimed.
    if (!loadOrder(s.service(), key))
        return nullptr;
    // Finishes a posting left over from an earlier save. The result is not used, because a refusal
    // keeps its note and need not stop the order from being opened.
    completePosting(s, key);
    std::optional<trade::EditClaim> claim = trade::EditClaim::take(s, kOrders, workshopWarehouse(), key);
    if (!claim)
        return nullptr;
    // Read once the claim is held, so what is loaded is what no one else changes.
    std::optional<WorkOrder> order = loadOrder(s.service(), key);
    if (!order) {
        claim->release();
        return nullptr;
    }
    return std::unique_ptr<OpenOrder>(new OpenOrder(s, std::move(*claim), std::move(*order)));
}

bool OpenOrder::save()
{
    Session &s = *s_;
    // The claim can end while the entry is open, and another workstation may then have changed the
    // order. Nothing is written in that case.
    if (!claim_ || !trade::stillHeld(*claim_, s.trade())) {
        s.ui().message(QStringLiteral("Upozorenje"), trade::claimEndedText());
        return false;
    }
    OrderHeader &h = order_.header;
    h.broj = h.broj.trimmed();
    // Worked out before the unit, so that the totals stored in the header belong to the lines
    // stored with it.
    setStoredTotals(order_);
    // The partner's values follow the owner; an unknown owner is told and the save goes on.
    okom(s, h.kupdob);
    // The lines follow the header's date, also when it was changed after they were entered.
    for (MaterialLine &m : order_.materijal)
        m.datum = h.datum;
    data::Database &service = s.service();
    bool gone = false;
    const bool written = runUnit(s, service, [&](UnitOfWork &uow) {
        gone = false;
        if (!data::rolock(uow, kOrders, QStringLiteral("broj = ?"), {h.broj}))
            return false;
        // The row may have been deleted since the order was opened. The update goes by id, and the
        // missing row is reported only after the unit has ended.
        const QVariant id = service.scalar(QStringLiteral("SELECT id FROM nalozi WHERE broj = ?"), {h.broj});
        if (!id.isValid()) {
            gone = true;
            return false;
        }
        // The documents' numbers and flags and the register's mark are theirs.
        QVariantMap values = orderHeaderFields().bound(service, kOrders, h);
        // Leaving them out keeps what the database has now. If toggleOrderMark sets oznaka to 1
        // while the order is open here, writing back the 0 loaded earlier would undo the mark.
        for (const char *theirs : {"faktura", "racun", "fakturisano", "stampan", "oznaka"})
            values.remove(QString::fromLatin1(theirs));
        data::updateRow(service, kOrders, id.toLongLong(), values);
        writeDetails(service, order_);
        // Written in the same unit as the order. With two units, a stop between them would leave a
        // saved order whose stock nobody knows is due.
        notePending(service, h.broj);
        return true;
    });
    if (gone)
        s.ui().message(QStringLiteral("Upozorenje"), QStringLiteral("Nalog %1 vise ne postoji.").arg(h.broj));
    if (!written)
        return false;
    // The order is already stored at this point, so a refused posting brings a message but the
    // save still counts as done. The note written above lets it be completed later.
    if (post(s, h.broj) == Posted::Refused)
        s.ui().message(QStringLiteral("Upozorenje"), postingDelayedText());
    reloadKurs(s);
    return true;
}

void OpenOrder::close()
{
    // Emptying claim_ makes a second close() harmless and makes save() refuse from then on.
    if (claim_) {
        claim_->release();
        claim_.reset();
    }
    reloadKurs(*s_);
}

bool deleteOrder(Session &s, const QString &broj)
{
    const QString key = broj.trimmed();
    const std::optional<WorkOrder> order = loadOrder(s.service(), key);
    if (!order)
        return false;
    // An empty text means that the order may be deleted. It is asked twice, here for a quick
    // answer and again under the lock, where the answer counts.
    auto refusal = [](const OrderHeader &h) -> QString {
        if (h.finished())
            return finishedOrderText();
        if (h.faktura != 0 || h.racun != 0)
            return invoicedOrderText();
        return {};
    };
    if (const QString why = refusal(order->header); !why.isEmpty()) {
        s.ui().message(QStringLiteral("Obratite paznju"), why);
        return false;
    }
    // An order open in another entry is claimed there, and without the claim it is not deleted.
    std::optional<trade::EditClaim> claim = trade::EditClaim::take(s, kOrders, workshopWarehouse(), key);
    if (!claim)
        return false;
    data::Database &service = s.service();
    QString why;
    const bool deleted = runUnit(s, service, [&](UnitOfWork &uow) {
        why.clear();
        if (!data::rolock(uow, kOrders, QStringLiteral("broj = ?"), {key}))
            return false;
        // Read again under the lock: finished or invoiced meanwhile, it stays.
        const std::optional<WorkOrder> now = loadOrder(service, key);
        // The assignment runs only when the order is still there, so one that is already gone
        // leaves why empty and the deletion fails without a message.
        if (!now || !(why = refusal(now->header)).isEmpty())
            return false;
        service.exec(QStringLiteral("DELETE FROM nalozi WHERE broj = ?"), {key});
        for (const QString &table : detailTables())
            service.exec(QStringLiteral("DELETE FROM %1 WHERE broj = ?").arg(table), {key});
        // The note outlives the order it names. post() finds it, loads no order, and so returns
        // the invoice's lines to stock without issuing new ones.
        notePending(service, key);
        return true;
    });
    if (!why.isEmpty())
        s.ui().message(QStringLiteral("Obratite paznju"), why);
    if (deleted && post(s, key) == Posted::Refused)
        s.ui().message(QStringLiteral("Upozorenje"),
                       QStringLiteral("Nalog je obrisan, ali njegov materijal jos nije vracen na zalihe magacina 02.\n"
                                      "Povracaj ce biti zavrsen pri sledecem pokretanju programa."));
    // Released only after the posting, so that no one opens the number while its material is on
    // the way back.
    claim->release();
    return deleted;
}

bool completePosting(Session &s, const QString &broj)
{
    // True also when no posting was due or the header is foreign, since trying again would change
    // nothing in either case.
    return post(s, broj.trimmed()) != Posted::Refused;
}

int completePendingPostings(Session &s)
{
    // The numbers are gathered before any posting, because post() deletes from the table this
    // query reads.
    QStringList due;
    QSqlQuery q = s.service().exec(QStringLiteral("SELECT broj FROM nalknj ORDER BY %1").arg(s.service().orderBy(kPending, u"broj")));
    while (q.next())
        due << q.value(0).toString().trimmed();
    int done = 0;
    // A refused posting keeps its note and does not hold up the others. Only those really posted
    // are counted.
    for (const QString &broj : std::as_const(due))
        if (post(s, broj) == Posted::Done)
            ++done;
    return done;
}

}  // namespace zuzaro
