/*
 * Posts a document to the general ledger: it builds a journal from the header and lines, refuses
 * one that has amounts without an account or does not balance, and replaces the document's
 * automatic lines in `gknjiga`. The journal is built twice, once before the user is asked and
 * again under the header's lock, and only the second is written. The ledger is committed before
 * the document is marked as posted, in separate units of work. Unposting deletes by the same
 * `nalog` and `dokument` keys that posting writes, so both must form them alike.
 */
#include "lagerko/proc/knjizi.h"

#include "common/data/database.h"
#include "common/data/fieldmap.h"
#include "lagerko/proc/masterdata/partners.h"
#include "common/trade/vat.h"
#include "common/trade/documentamounts.h"
#include "lagerko/proc/lookups.h"
#include "lagerko/proc/unitofwork.h"

#include <QSqlQuery>

namespace lagerko {
namespace {

// The amounts of a stored line the posting sums.
struct PostedLine {
    Decimal kolicina, pcena, rabat, stopa;
};
// Costing lines are read for quantity and price alone; rabat and stopa keep their default value.
const data::FieldMap<PostedLine> kCostingLine{
    {QStringLiteral("kolicina"), &PostedLine::kolicina, 3},
    {QStringLiteral("pcena"), &PostedLine::pcena, 5},
};
const data::FieldMap<PostedLine> kInvoiceLine{
    {QStringLiteral("kolicina"), &PostedLine::kolicina, 3},
    {QStringLiteral("pcena"), &PostedLine::pcena, 6},
    {QStringLiteral("rabat"), &PostedLine::rabat, 2},
    {QStringLiteral("stopa"), &PostedLine::stopa, 2},
};

using core::Decimal;
using data::dateValue;

// Ms is the odd one: it has a header to mark as posted but no journal, so it needs no finance
// database and cannot be unposted.
enum class Kind { Kad, Kau, Far, Fau, Ms };

// The match is exact, case included, and the callers trim first. An unknown kind comes back empty
// and the callers throw for it.
std::optional<Kind> kindOf(const QString &vrsta)
{
    if (vrsta == u"KAD")
        return Kind::Kad;
    if (vrsta == u"KAU")
        return Kind::Kau;
    if (vrsta == u"FAR")
        return Kind::Far;
    if (vrsta == u"FAU")
        return Kind::Fau;
    if (vrsta == u"MS")
        return Kind::Ms;
    return std::nullopt;
}

// This text is stored in the ledger as the start of `nalog`. If it changed, a new posting would
// not find the lines stored under the old text and would add to them instead of replacing them.
QString kindName(Kind k)
{
    switch (k) {
    case Kind::Kad:
        return QStringLiteral("KAD");
    case Kind::Kau:
        return QStringLiteral("KAU");
    case Kind::Far:
        return QStringLiteral("FAR");
    case Kind::Fau:
        return QStringLiteral("FAU");
    case Kind::Ms:
        return QStringLiteral("MS");
    }
    return {};
}

// Both costing kinds live in one table, so the header alone is found the same way for either; the
// kind decides which of its amounts are posted.
QString headerTable(Kind k)
{
    switch (k) {
    case Kind::Kad:
    case Kind::Kau:
        return QStringLiteral("zagkalk");
    case Kind::Far:
        return QStringLiteral("zagfak");
    case Kind::Fau:
        return QStringLiteral("zagofak");
    case Kind::Ms:
        return QStringLiteral("mszagkalk");
    }
    return {};
}

QString description(Kind k)
{
    switch (k) {
    case Kind::Kad:
        return QStringLiteral("Kalkulacija:");
    case Kind::Kau:
        return QStringLiteral("Uvozna kalk.:");
    default:
        return QStringLiteral("Faktura:");
    }
}

// Marks the ledger lines this code owns. The deletes ask for it, so lines entered by other means
// under the same keys stay.
const QString kAutomatic = QStringLiteral("BG");

// One side of a line carries the amount and the other stays zero; debit() and credit() see to
// that.
struct LedgerLine {
    QString konto;
    QString analitika;
    Decimal duguje;
    Decimal potrazuje;
};

// `nalog` and `dokument` together identify the document's lines in the ledger; the text and dates
// are repeated on each line written.
struct Journal {
    QString nalog, dokument, opis;
    QDate datum, valuta;
    QList<LedgerLine> lines;
    // Amounts of the document that the posting rules give no account.
    QStringList unaccounted;

    // One nonzero amount recorded here is enough for refusal() to stop the whole posting.
    void noAccountFor(const QString &name, Decimal amount)
    {
        if (!amount.isZero())
            unaccounted << QStringLiteral("%1: %2").arg(name, amount.toString(2));
    }

    // Appends even a zero amount, so a caller that wants no empty line tests first. A negative
    // amount stays on its side with its sign.
    void debit(const QString &konto, Decimal amount, const QString &analitika = {})
    {
        lines.append({konto, analitika, amount, Decimal()});
    }
    void credit(const QString &konto, Decimal amount, const QString &analitika = {})
    {
        lines.append({konto, analitika, Decimal(), amount});
    }
};

// Reads the current row of a query it only refers to, so the query must outlive it and must not
// move to another row meanwhile.
class Reader {
public:
    explicit Reader(const QSqlQuery &q) : q_(q) {}
    // A header amount, at its column's two decimals.
    Decimal dec(const char *name) const { return Decimal::fromVariant(q_.value(QString::fromLatin1(name))).rounded(2); }
    QString text(const char *name) const { return q_.value(QString::fromLatin1(name)).toString().trimmed(); }
    QDate date(const char *name) const { return q_.value(QString::fromLatin1(name)).toDate(); }
    const QSqlQuery &query() const { return q_; }

private:
    const QSqlQuery &q_;
};

// Sum of pcena x kolicina over the costing's lines: its stock value at wholesale price.
Decimal wholesaleValue(const data::Database &db, const QVariantList &key)
{
    // The products are summed unrounded and rounded once. Three lines of 0.333 x 1.01 make
    // 1.00899, stored as 1.01, where rounding each line to 0.34 would give 1.02.
    Decimal p;
    for (const PostedLine &l : kCostingLine.all(db, QStringLiteral("SELECT * FROM kalkstav WHERE magacin = ? AND brdok = ?"), key))
        p += l.kolicina * l.pcena;
    return p.rounded(2);
}

// The stock account is debited with the wholesale value `p`, and account 1329 takes what `p`
// exceeds the purchase value by. With zo18 1000, zp18 180 and p 1300, the credits are 1180 on 4330
// and 300 on 1329, the debits 180 on 270 and 1300 on stock: 1480 on each side.
void costing(Journal &j, Kind kind, const Reader &h, const Decimal &p, const QString &stockAccount)
{
    const QString supplier = h.text("kupdob");
    if (kind == Kind::Kad) {
        const Decimal n = h.dec("zo0") + h.dec("zo5") + h.dec("zo8") + h.dec("zo18");
        const Decimal v = h.dec("zp5") + h.dec("zp8") + h.dec("zp18");
        const Decimal d = h.dec("zto0") + h.dec("zto18");
        // Negative when the wholesale value is below the purchase value; it is then credited with
        // its sign and the journal still balances.
        const Decimal r = p - (n + d);
        // The supplier's credit below includes zp5, but no debit takes it up, so a document with
        // such an amount is refused here by name.
        j.noAccountFor(QStringLiteral("PDV 5 %"), h.dec("zp5"));
        // Costs lower the difference on 1329 without a credit of their own, and their VAT would be
        // debited alone, so a nonzero sum of the two is refused.
        j.noAccountFor(QStringLiteral("Zavisni troskovi"), d + h.dec("ztp18"));
        j.credit(QStringLiteral("4330"), n + v, supplier);
        if (!h.dec("zp18").isZero())
            j.debit(QStringLiteral("270"), h.dec("zp18"));
        if (!h.dec("zp8").isZero())
            j.debit(QStringLiteral("271"), h.dec("zp8"));
        if (!h.dec("ztp18").isZero())
            j.debit(QStringLiteral("270"), h.dec("ztp18"));
        if (!r.isZero())
            j.credit(QStringLiteral("1329"), r);
    } else {
        const Decimal m = h.dec("io0") + h.dec("io5") + h.dec("io8") + h.dec("io18");
        const Decimal d = h.dec("ito0") + h.dec("ito18");
        const Decimal r = p - (m + d);
        // Import VAT is not part of the supplier's credit, so the debit on 274 would stand without
        // a counterpart; a nonzero sum of the three amounts stops the posting.
        j.noAccountFor(QStringLiteral("Uvozni PDV"), h.dec("ip5") + h.dec("ip8") + h.dec("ip18"));
        j.noAccountFor(QStringLiteral("Zavisni troskovi"), d + h.dec("itp18"));
        j.credit(QStringLiteral("4340"), m, supplier);
        if (!h.dec("ip18").isZero())
            j.debit(QStringLiteral("274"), h.dec("ip18"));
        if (!h.dec("itp18").isZero())
            j.debit(QStringLiteral("270"), h.dec("itp18"));
        if (!r.isZero())
            j.credit(QStringLiteral("1329"), r);
    }
    if (!p.isZero())
        j.debit(stockAccount, p);
}

// A foreign customer (stranac 1) takes the export accounts; every other
// customer, and one that is not found, the domestic ones.
bool foreignCustomer(const data::Database &db, const QString &kupdob)
{
    // Found converts to false for a partner that is missing, which is tested before stranac is
    // read.
    const data::Found<Partner> p = findPartner(db, kupdob);
    return p && p->stranac == 1;
}

// Debits the customer with net plus VAT and credits VAT and revenue; goods also move the net
// amount from stock to 5011. A domestic goods invoice of 1000 net and 180 VAT at the higher rate
// debits 1180 on 2020 and 1000 on 5011, and credits 180 on 470, 1000 on 6021 and 1000 on stock:
// 2180 on each side. A service invoice has just the customer, VAT and revenue lines.
void invoice(Journal &j, Kind kind, const data::Database &db, const Reader &h, const QVariantList &key,
             const QString &stockAccount)
{
    Decimal s, t1, t2;
    const bool goods = kind == Kind::Far;
    if (const std::optional<DocumentAmounts> a = DocumentAmounts::stored(h.query())) {
        // The amounts the save computed, as the print shows them.
        s = a->osnovica;
        // With a zero tax total both VAT amounts stay zero, whatever pdv8 and pdv18 hold.
        if (!a->porez.isZero()) {
            t1 = a->pdv8;
            t2 = a->pdv18;
        }
    } else {
        // service lines have no rabat
        const QList<PostedLine> lines =
            kInvoiceLine.all(db, QStringLiteral("SELECT * FROM %1 WHERE magacin = ? AND brdok = ?").arg(goods ? QStringLiteral("fakstav") : QStringLiteral("fakostav")), key);
        // Used when the header has no stored amounts. Ten pieces at 12.50 with a rabat of 20 give
        // 125 x 0.8 = 100 net, and a stopa of 18 in the higher class adds 18 to t2.
        for (const PostedLine &l : lines) {
            Decimal net = l.kolicina * l.pcena;
            if (goods)
                net = net * (Decimal(1) - l.rabat / Decimal(100));
            const Decimal stopa = l.stopa;
            s += net;
            // A rate in neither class adds its net amount to the base but no VAT.
            const VatClass c = vatClass(stopa);
            if (c == VatClass::Lower)
                t1 += net * stopa / Decimal(100);
            else if (c == VatClass::Higher)
                t2 += net * stopa / Decimal(100);
        }
        // Rounded to the ledger's cents before the customer's total is formed, so the journal balances.
        s = s.rounded(2);
        t1 = t1.rounded(2);
        t2 = t2.rounded(2);
    }
    const QString customer = h.text("kupdob");
    const bool foreign = foreignCustomer(db, customer);
    // The customer's debit is formed from the very amounts credited below, so the two sides agree
    // to the cent.
    j.debit(foreign ? QStringLiteral("2030") : QStringLiteral("2020"), s + t1 + t2, customer);
    if (!t1.isZero())
        j.credit(QStringLiteral("471"), t1);
    if (!t2.isZero())
        j.credit(QStringLiteral("470"), t2);
    if (goods) {
        j.credit(foreign ? QStringLiteral("603") : QStringLiteral("6021"), s);
        // A zero net leaves out the stock line alone; the sums stay equal because the lines kept
        // are zero too.
        if (!s.isZero())
            j.credit(stockAccount, s);
        j.debit(QStringLiteral("5011"), s);
    } else {
        j.credit(foreign ? QStringLiteral("6132") : QStringLiteral("6122"), s);
    }
}

// Costing 0012 of kind KAD becomes "KAD-0012". The warehouse is not part of it, so equal numbers
// in two warehouses are told apart by documentKey().
QString journalKey(Kind kind, const QString &brdok)
{
    return kindName(kind) + u'-' + brdok;  // a seven-digit number too
}

// The prefix takes four of the ten characters, which leaves six for the warehouse: "01" gives
// "MAG-01".
QString documentKey(const QString &magacin)
{
    return (QStringLiteral("MAG-") + magacin).left(10);
}

// The journal of a document, from its header (the current row of `h`) and its lines.
Journal journalOf(const data::Database &db, Kind kind, const QSqlQuery &header, const QString &magacin,
                  const QString &brdok)
{
    const Reader h(header);
    Journal j;
    j.nalog = journalKey(kind, brdok);
    j.dokument = documentKey(magacin);
    j.opis = (description(kind) + brdok + u'/' + magacin).left(50);
    j.datum = h.date("datum");
    j.valuta = h.date("valuta");
    const QVariantList key{magacin, brdok};
    // The warehouse code completes the account number: warehouse "01" posts to 13201.
    const QString stockAccount = QStringLiteral("132") + magacin;
    // Ms must not get here, as the other branch would take it for a service invoice; knjizi()
    // tests for it before both calls.
    if (kind == Kind::Kad || kind == Kind::Kau)
        costing(j, kind, h, wholesaleValue(db, key), stockAccount);
    else
        invoice(j, kind, db, h, key, stockAccount);
    return j;
}

// Why the journal may not be written, or empty: an amount without an
// account, or debits and credits that differ.
QString refusal(const Journal &j)
{
    // Checked before the balance, because an amount without an account often unbalances the
    // journal as well, and its name tells the user more than two differing totals.
    if (!j.unaccounted.isEmpty())
        return QStringLiteral("Dokument nije proknjizen, za ove iznose nema konta u pravilima knjizenja:\n")
               + j.unaccounted.join(u'\n');
    Decimal duguje, potrazuje;
    for (const LedgerLine &l : j.lines) {
        duguje += l.duguje;
        potrazuje += l.potrazuje;
    }
    // Compared exactly, with no tolerance, so amounts must be rounded before they become lines.
    if (duguje != potrazuje)
        return QStringLiteral("Dokument nije proknjizen, nalog nije u ravnotezi: duguje %1, potrazuje %2.")
            .arg(duguje.toString(2), potrazuje.toString(2));
    return {};
}

const QString kNoDocument = QStringLiteral("Nema dokumenta za knjizenje.");

// Replaces the document's automatic lines in one unit of work of the finance
// database; other lines stay. False when nothing was written.
bool writeJournal(Session &s, const Journal &j)
{
    data::Database &fin = *s.fin;
    UnitOfWork uow = pripremi(fin, s.ui());
    const bool written = uow && uow.retrying([&] {
        // Deleting and inserting share one unit, so the ledger never commits the document half
        // replaced. As the delete comes first, a repeated run does not double the lines.
        fin.exec(QStringLiteral("DELETE FROM gknjiga WHERE nalog = ? AND dokument = ? AND automatika = ?"),
                 {j.nalog, j.dokument, kAutomatic});
        const QString insert = QStringLiteral(
            "INSERT INTO gknjiga (datum, datknji, dpo, nalog, dokument, konto, analitika, opis, duguje, potrazuje, "
            "valuta, automatika) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        // The document's date fills datum, datknji and dpo alike.
        for (const LedgerLine &l : j.lines)
            fin.exec(insert, {dateValue(j.datum), dateValue(j.datum), dateValue(j.datum), j.nalog, j.dokument,
                              l.konto, l.analitika, j.opis, l.duguje.toVariant(2), l.potrazuje.toVariant(2),
                              dateValue(j.valuta), kAutomatic});
    });
    return written && upisi(uow);
}

}  // namespace

bool knjizi(Session &s, const QString &brdokArg, const QString &magacinArg, const QString &vrsta,
            std::optional<qint64> listRow)
{
    // `listRow`, when given, is the id of the document's row in the scratch table pregled, whose
    // mark is read and set together with the header's. The result is true only once the document
    // is marked; a refusal, an answer of no or a failed write gives false.
    const std::optional<Kind> kind = kindOf(vrsta.trimmed());
    if (!kind)
        throw core::AppError(QStringLiteral("Nepoznata vrsta dokumenta za knjizenje: %1").arg(vrsta.trimmed()));
    if (*kind != Kind::Ms && !s.fin)
        throw core::AppError(QStringLiteral("Glavna knjiga nije otvorena"));
    data::Database &db = s.db();
    const QString brdok = brdokArg.trimmed();
    const QString magacin = magacinArg.trimmed();
    const QString table = headerTable(*kind);
    const QVariantList key{magacin, brdok};
    const QString where = QStringLiteral("magacin = ? AND brdok = ?");
    const QString headerQuery = QStringLiteral("SELECT * FROM %1 WHERE %2 ORDER BY %3")
                                    .arg(data::quoted(table), where, db.orderBy(table, u"magbrdok"));

    // What the posting would write, before anything is asked: a document
    // that is not there, or whose journal may not be written, is told.
    if (brdok.isEmpty()) {
        poruka(s, kNoDocument);
        return false;
    }
    bool posted = false;
    {
        // The journal built here serves the check alone and is dropped. The block also ends the
        // query before the user is asked, which may take any length of time.
        QSqlQuery q = db.exec(headerQuery, key);
        if (!q.next()) {
            poruka(s, kNoDocument);
            return false;
        }
        posted = q.value(QStringLiteral("knjizen")).toInt() != 0;
        if (*kind != Kind::Ms) {
            const QString why = refusal(journalOf(db, *kind, q, magacin, brdok));
            if (!why.isEmpty()) {
                poruka(s, why);
                return false;
            }
        }
    }
    // Either mark counts as posted, the header's or the list row's; the list is looked up only
    // when the header is unmarked.
    posted = posted || (listRow && s.scratch->scalar(QStringLiteral("SELECT knjizen FROM pregled WHERE id = ?"), {*listRow}).toInt() != 0);
    const QString title = QStringLiteral("Poruka");
    if (posted) {
        if (!s.ui().question(QStringLiteral("Molim Vas da obratite paznju"),
                             QStringLiteral("Nalog je vec proknjizen da li zelite da ga ponovo proknjizim?")))
            return false;
        s.ui().notice(title, QStringLiteral("Knjizim ponovo u GK"));
    } else {
        s.ui().notice(title, QStringLiteral("Knjizim GK"));
    }

    // The header stays locked from the reading of the document to its mark,
    // so two workstations never post the same document at once. The journal
    // is written first, in a unit of its own on the finance database; a mark
    // that fails after it is told, and the next posting replaces the same lines.
    UnitOfWork uow = pripremi(s);
    if (!rolock(uow, table, where, key))
        return false;
    std::optional<Journal> journal;
    {
        // Read afresh under the lock: the document may have been changed or deleted while the
        // question was on the screen, and what is posted must match what gets marked.
        QSqlQuery header = db.exec(headerQuery, key);
        if (!header.next()) {
            poruka(s, kNoDocument);
            return false;
        }
        if (*kind != Kind::Ms) {
            journal = journalOf(db, *kind, header, magacin, brdok);
            // Changed on another workstation since it was read above.
            const QString why = refusal(*journal);
            if (!why.isEmpty()) {
                poruka(s, why);
                return false;
            }
        }
    }
    const QString mark = QStringLiteral("UPDATE %1 SET knjizen = 1 WHERE %2").arg(data::quoted(table), where);
    // No journal means Ms, where the mark is the whole posting.
    if (!journal) {
        db.exec(mark, key);
        if (!upisi(uow))
            return false;
    } else {
        // When the ledger refuses, the unit on the header ends without a commit and the document
        // stays unmarked.
        if (!writeJournal(s, *journal))
            return false;
        bool marked = false;
        // The ledger lines are already committed, so a database error here becomes a message
        // asking to post again instead of leaving as an exception.
        try {
            db.exec(mark, key);
            marked = upisi(uow);
        } catch (const data::DbError &) {
        }
        if (!marked) {
            poruka(s, QStringLiteral("Nalog je upisan u GK, ali dokument nije oznacen kao proknjizen. "
                                     "Proknjizite ga ponovo."));
            return false;
        }
    }
    // Comes last, so the list does not show a document as posted before its header is.
    if (listRow)
        s.scratch->exec(QStringLiteral("UPDATE pregled SET knjizen = 1 WHERE id = ?"), {*listRow});
    return true;
}

// Deletes the document's automatic lines and leaves the header's knjizen mark as it is, so a later
// posting still asks before it goes on. Lines that were not there are no error.
bool razknjizi(Session &s, const QString &brdok, const QString &magacin, const QString &vrsta)
{
    const std::optional<Kind> kind = kindOf(vrsta.trimmed());
    if (!kind || *kind == Kind::Ms)
        throw core::AppError(QStringLiteral("Nepoznata vrsta dokumenta za knjizenje: %1").arg(vrsta.trimmed()));
    if (!s.fin)
        throw core::AppError(QStringLiteral("Glavna knjiga nije otvorena"));
    data::Database &fin = *s.fin;
    UnitOfWork uow = pripremi(fin, s.ui());
    return uow && uow.retrying([&] {
        // Trimmed as in knjizi(), since the keys must equal the stored ones.
        fin.exec(QStringLiteral("DELETE FROM gknjiga WHERE nalog = ? AND dokument = ? AND automatika = ?"),
                 {journalKey(*kind, brdok.trimmed()), documentKey(magacin.trimmed()), kAutomatic});
    }) && upisi(uow);
}

}  // namespace lagerko
