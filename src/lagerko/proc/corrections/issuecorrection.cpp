/*
 * Opens, edits, saves and deletes the issue-side documents of three kinds, which differ in tables,
 * counter and captions and otherwise share one path. openNew and openStored take the claim on the
 * document before they build the entry; lines then change through the base class, and save writes
 * the header and the buffer in one unit of work. Stock is posted under each line's own warehouse,
 * so save has to move it when the header names another one. A loan taken over by an internal note
 * runs through the same steps with stock movement switched off.
 */
#include "lagerko/proc/corrections/issuecorrection.h"

#include "common/trade/recompute.h"
#include "lagerko/proc/corrections/newestprice.h"
#include "lagerko/proc/lookups.h"
#include "common/trade/stockposting.h"
#include "lagerko/proc/unitofwork.h"
#include "lagerko/proc/sales/documentrows.h"
#include "lagerko/proc/stock.h"
#include "common/trade/valuation.h"

namespace lagerko {

using trade::StockPosting;

namespace {

std::optional<qint64> headerId(const data::Database &db, const IssueTables &t, const QString &brdok)
{
    return firstRowId(db, t.headers, QStringLiteral("brdok = ?"), {brdok.trimmed()}, u"brdok");
}

std::optional<IssueHeader> readHeader(const data::Database &db, const IssueTables &t, qint64 id)
{
    return issueHeaderFields().first(db, QStringLiteral("SELECT * FROM %1 WHERE id = ?").arg(t.headers), {id});
}

QString deletedMeanwhileText(const QString &brdok)
{
    return QStringLiteral("Dokument %1 je u medjuvremenu obrisan, nije upisan!").arg(brdok.trimmed());
}

}  // namespace

// The sets are function-local statics, so the returned reference stays valid for as long as the
// program runs and callers may keep it across a unit of work.
const IssueTables &issueTables(IssueKind kind)
{
    static const IssueTables kVrk{QStringLiteral("zagvrk"), QStringLiteral("vrkstav"), Counter::vrk,
                                  QStringLiteral("VRK - storno izlaza:"), QStringLiteral("Upisi VRK")};
    static const IssueTables kKalo{QStringLiteral("zagkalo"), QStringLiteral("kalostav"), Counter::kalo,
                                   QStringLiteral("Kalo-rastur-reprezentacija:"), QStringLiteral("Upisi KALO")};
    static const IssueTables kRevers{QStringLiteral("zagrev"), QStringLiteral("revstav"), Counter::revers,
                                     QStringLiteral("Revers:"), QStringLiteral("Upisi revers")};
    switch (kind) {
    case IssueKind::Vrk:
        return kVrk;
    case IssueKind::Kalo:
        return kKalo;
    case IssueKind::Revers:
        break;
    }
    // Loans are returned after the switch, so a kind added to the enum without a case of its own
    // would get the loan's tables.
    return kRevers;
}

const data::FieldMap<IssueHeader> &issueHeaderFields()
{
    using H = IssueHeader;
    // Reading and saving share this map: readHeader fills a header through it and save binds the
    // row from it. valuta, nazkom and the totals are not in it because save derives them.
    static const data::FieldMap<H> map{
        {QStringLiteral("brdok"), &H::brdok},     {QStringLiteral("magacin"), &H::magacin},
        {QStringLiteral("datum"), &H::datum},     {QStringLiteral("kupdob"), &H::kupdob},
        {QStringLiteral("rokpla"), &H::rokpla},   {QStringLiteral("obrpor"), &H::obrpor},
        {QStringLiteral("euro"), &H::euro, 4},    {QStringLiteral("izjava"), &H::izjava},
        {QStringLiteral("datizj"), &H::datizj},   {QStringLiteral("radnik"), &H::radnik},
        {QStringLiteral("razduz"), &H::razduz},   {QStringLiteral("otprema"), &H::otprema},
        {QStringLiteral("krr"), &H::krr},
    };
    return map;
}

bool loanHandedOver(const data::Database &db, const QString &brdok)
{
    // The mark is compared trimmed and in upper case, so " d " counts as handed over; a null or
    // blank oznaka does not, and the loan keeps its stock.
    return db.scalar(QStringLiteral("SELECT oznaka FROM zagrev WHERE brdok = ? ORDER BY ") + db.orderBy(u"zagrev", u"brdok"),
                     {brdok.trimmed()})
               .toString()
               .trimmed()
               .toUpper()
           == u"D";
}

QList<InvoiceLine> issueCorrectionLines(const data::Database &db, IssueKind kind, const QString &brdok, const QString &magacin)
{
    return readInvoiceLines(db, issueTables(kind).lines, QStringLiteral("brdok = ? AND magacin = ?"),
                            {brdok.trimmed(), magacin.trimmed()}, QStringLiteral("brdok"));
}

std::optional<IssueHeader> issueCorrectionHeader(const data::Database &db, IssueKind kind, const QString &brdok)
{
    const IssueTables &t = issueTables(kind);
    const std::optional<qint64> id = headerId(db, t, brdok);
    return id ? readHeader(db, t, *id) : std::nullopt;
}

Decimal kaloPrice(const data::Database &db, const QString &sifrob)
{
    return newestPurchasePrice(db, sifrob).ncena;
}

// The order of initialisation matters: the base reads header.brdok before the header is moved into
// header_, and storedMagacin_ is copied from header_, which is declared ahead of it and so already
// filled.
IssueCorrectionEntry::IssueCorrectionEntry(Session &s, IssueKind kind, EditClaim claim, IssueHeader header,
                                           QList<InvoiceLine> lines, bool holdsStock)
    : LineEntry(s, issueTables(kind).lines, std::move(claim), header.brdok, true), kind_(kind), header_(std::move(header)),
      storedMagacin_(header_.magacin), holdsStock_(holdsStock)
{
    buffer() = std::move(lines);
    setMovesStock(holdsStock);
}

std::unique_ptr<IssueCorrectionEntry> IssueCorrectionEntry::openNew(Session &s, IssueKind kind, const QString &magacin)
{
    const IssueTables &t = issueTables(kind);
    std::optional<NewDocument> made = newClaimedHeader(s, t.counter, t.headers, QString(), false);
    if (!made)
        return nullptr;
    IssueHeader h;
    h.brdok = made->brdok;
    h.magacin = magacin.trimmed();
    h.datum = h.datizj = QDate::currentDate();
    h.euro = s.m.kurs;
    h.krr = kind == IssueKind::Kalo ? 1 : 0;
    auto e = std::unique_ptr<IssueCorrectionEntry>(new IssueCorrectionEntry(s, kind, std::move(made->claim), h, {}, true));
    // The constructor copied the header's warehouse here. Emptied, it makes the first save skip
    // the delete under a stored warehouse, while the delete under the header's warehouse still
    // runs.
    e->storedMagacin_.clear();  // no lines stored yet
    return e;
}

std::unique_ptr<IssueCorrectionEntry> IssueCorrectionEntry::openStored(Session &s, IssueKind kind, const QString &brdok)
{
    const IssueTables &t = issueTables(kind);
    // Looked up before claiming, so a number that does not exist never takes a claim.
    if (!headerId(s.db(), t, brdok))
        return nullptr;
    std::optional<EditClaim> claim = EditClaim::take(s, t.headers, QString(), brdok);
    if (!claim)
        return nullptr;
    // Looked up again because the document may have been deleted between the first look and the
    // claim; from here on the header is read under the claim.
    const std::optional<qint64> id = headerId(s.db(), t, brdok);
    std::optional<IssueHeader> h = id ? readHeader(s.db(), t, *id) : std::nullopt;
    if (!h) {
        claim->release();
        return nullptr;
    }
    // Trimmed because save compares the stored warehouse with the header's character for
    // character; trailing blanks would look like a change of warehouse.
    h->brdok = h->brdok.trimmed();
    h->magacin = h->magacin.trimmed();
    h->kupdob = h->kupdob.trimmed();
    if (h->obrpor.trimmed().isEmpty())  // a bare header saved first now
        h->obrpor = QStringLiteral("D");
    if (h->otprema == 0)
        h->otprema = 1;
    QList<InvoiceLine> lines = issueCorrectionLines(s.db(), kind, h->brdok, h->magacin);
    const bool holds = kind != IssueKind::Revers || !loanHandedOver(s.db(), h->brdok);
    return std::unique_ptr<IssueCorrectionEntry>(new IssueCorrectionEntry(s, kind, std::move(*claim), *h, std::move(lines), holds));
}

void IssueCorrectionEntry::fillDocumentFields(InvoiceLine &line) const
{
    line.brdok = header_.brdok;
    line.magacin = header_.magacin.trimmed();
    line.datum = header_.datum;
    line.kupdob = header_.kupdob.trimmed();
    line.euro = header_.euro;
}

Decimal IssueCorrectionEntry::available(const QString &sifrob, int row) const
{
    // A line already written has taken its quantity off the stock, so rewriting it may use that
    // quantity again: with 5 on hand and 3 on the line, 8 are available.
    Decimal earlier;
    if (row >= 0 && row < lines().size()) {
        const InvoiceLine &l = lines().at(row);
        // Both article and warehouse have to match. After the form changes the header's warehouse,
        // the line's quantity still sits in the old one and adds nothing to the new one.
        if (l.sifrob.trimmed() == sifrob.trimmed() && l.magacin.trimmed() == header_.magacin.trimmed())
            earlier = l.kolicina;
    }
    return availableForLine(stockOnHand(session().db(), header_.magacin, sifrob), earlier);
}

bool IssueCorrectionEntry::warehouseExists() const
{
    return proveriMagacin(session(), header_.magacin);
}

bool IssueCorrectionEntry::save()
{
    Session &s = session();
    const IssueTables &t = issueTables(kind_);
    IssueHeader &h = header_;
    h.magacin = h.magacin.trimmed();
    if (!proveriMagacin(s, h.magacin))
        return false;
    data::Database &db = s.db();
    const QString lineTable = t.lines;
    const LineTotals totals = this->totals();
    // Summed from the lines' pvrednost and rounded once, when the header is written: 10.004 twice
    // gives 20.008 and is stored as 20.01, where rounding each line first would give 20.00.
    Decimal pvred;
    for (const InvoiceLine &l : lines())
        pvred += l.pvrednost;
    // The lambdas only set these flags; the messages are shown after the unit has ended, so no
    // dialog waits inside the transaction. The retried body returns nothing, which is why gone and
    // gaveUp are tested after it to make the unit fail.
    bool lost = false, gone = false, gaveUp = false;
    QList<InvoiceLine> saved;
    const bool written = runUnit(s, [&](UnitOfWork &uow) {
        // Tested first inside the unit: an entry whose claim has ended must not write over the
        // work of whoever holds the document now.
        if ((lost = !stillHeld(claim(), db)))
            return false;
        return rolock(uow, t.headers, QStringLiteral("brdok = ?"), {h.brdok}) && uow.retrying([&] {
            // A retry runs this body from the top, so the flags are reset and the lines copied
            // afresh. The loop below relabels each line with the header's warehouse, and a line
            // relabelled by an earlier attempt would no longer be seen as one to move.
            gone = gaveUp = false;
            saved = lines();
            const std::optional<qint64> id = headerId(db, t, h.brdok);
            if ((gone = !id))
                return;
            QVariantMap values = issueHeaderFields().bound(db, t.headers, h);
            // Inserting a map replaces keys already present, so obrpor is stored in upper case in
            // place of the value bound from the header; the other entries add what the header
            // struct does not hold.
            values.insert(QVariantMap{{QStringLiteral("valuta"), dateValue(h.valuta())},
                                      {QStringLiteral("nazkom"), partnerName(db, h.kupdob)},
                                      {QStringLiteral("obrpor"), h.obrpor.trimmed().toUpper()},
                                      {QStringLiteral("nvred"), decValue(totals.nabavna, 2)},
                                      {QStringLiteral("marza"), decValue(totals.marza, 2)},
                                      {QStringLiteral("rabat"), decValue(totals.rabat, 2)},
                                      {QStringLiteral("pvred"), decValue(pvred.rounded(2), 2)}});
            updateRow(db, t.headers, *id, values);
            // The lines stored before, under the warehouse they were stored in, and any
            // the number has in the warehouse it moves to.
            const QString deleteLines = QStringLiteral("DELETE FROM %1 WHERE brdok = ? AND magacin = ?").arg(lineTable);
            if (!storedMagacin_.isEmpty())
                db.exec(deleteLines, {h.brdok, storedMagacin_});
            if (storedMagacin_ != h.magacin)
                db.exec(deleteLines, {h.brdok, h.magacin});
            // Lines issued while the entry named another warehouse move their stock to the header's.
            QList<StockKey> moved;
            // Each moved line names two stock rows: article A going from warehouse 01 to 02 adds
            // (01, A) and (02, A).
            for (const InvoiceLine &l : std::as_const(saved))
                if (holdsStock_ && l.magacin.trimmed() != h.magacin)
                    moved << StockKey{l.magacin.trimmed(), l.sifrob.trimmed()} << StockKey{h.magacin, l.sifrob.trimmed()};
            // The whole list is locked before the first posting, so the loop below starts only
            // once every row it will change is held.
            if (!lockStock(uow, moved)) {
                gaveUp = true;
                return;
            }
            // A line issued under 01 for 4 pieces, with the header now at 02, gives 4 back to 01
            // and takes 4 from 02. The first posting that fails ends the loop and fails the save.
            for (InvoiceLine &l : saved) {
                if (holdsStock_ && l.magacin.trimmed() != h.magacin
                    && (!zizlazb(uow, lineTable, l.magacin.trimmed(), l.sifrob, l.kolicina, l.ncena, l.pcena)
                        || !zizlaz(uow, lineTable, h.magacin, l.sifrob, l.kolicina, l.ncena, l.pcena))) {
                    gaveUp = true;
                    return;
                }
                // Relabelled only after the posting, since the condition above needs the warehouse
                // the line was issued under.
                l.magacin = h.magacin;
                l.brdok = h.brdok;
            }
            insertInvoiceLines(db, lineTable, saved, h.datum, h.kupdob.trimmed(), h.radnik, h.razduz);
            stock().keep(uow);
        }) && !gone && !gaveUp;
    });
    if (!written) {
        if (gone)
            s.ui().message(QStringLiteral("Upozorenje"), deletedMeanwhileText(h.brdok));
        if (lost)
            s.ui().message(QStringLiteral("Upozorenje"), claimEndedText());
        return false;
    }
    // The entry changes only after a successful write. A failed save leaves the buffer and the
    // stored warehouse as they were, so it can be tried again.
    storedMagacin_ = h.magacin;
    buffer() = saved;
    return true;
}

bool deleteIssueCorrection(Session &s, IssueKind kind, const QString &brdok)
{
    const IssueTables &t = issueTables(kind);
    // Held while the document goes, so no entry opens it meanwhile.
    std::optional<EditClaim> claim = EditClaim::take(s, t.headers, QString(), brdok);
    if (!claim)
        return false;
    data::Database &db = s.db();
    QStringList missing;
    const bool deleted = runUnit(s, [&](UnitOfWork &uow) {
        missing.clear();
        if (!rolock(uow, t.headers, QStringLiteral("brdok = ?"), {brdok.trimmed()}))
            return false;
        const std::optional<qint64> id = headerId(db, t, brdok);
        if (!id)
            return false;
        // The warehouse has to come from the header before that row is deleted: it selects which
        // lines go, and the stock to give back is collected from those lines while they still
        // exist.
        const QString magacin = readHeader(db, t, *id).value_or(IssueHeader{}).magacin.trimmed();
        const bool holds = kind != IssueKind::Revers || !loanHandedOver(db, brdok);
        // What each line of the document's warehouse issued comes back.
        StockPosting stock;
        // Posted as an issue with the sign turned: a line of 3 pieces goes in as -3 with its value
        // negated, and a line of -3 as 3.
        if (holds)
            for (const InvoiceLine &l : issueCorrectionLines(db, kind, brdok, magacin))
                stock.issue(l.magacin, l.sifrob.trimmed(), -l.kolicina.rounded(stockscale::kolicina),
                            -stockValue(t.lines, l.kolicina, l.ncena, l.pcena));
        if (!uow.retrying([&] {
                db.exec(QStringLiteral("DELETE FROM %1 WHERE brdok = ? AND magacin = ?").arg(t.lines), {brdok.trimmed(), magacin});
                db.exec(QStringLiteral("DELETE FROM %1 WHERE id = ?").arg(t.headers), {*id});
            }))
            return false;
        // The posting is the last step and its result decides the unit, so if it fails the deletes
        // above do not stand either.
        return stock.write(uow, StockPosting::MissingRow::Skip, &missing);
    });
    // Given back whether or not the unit succeeded, and before any message below is shown.
    claim->release();
    if (!deleted)
        return false;
    for (qsizetype i = 0; i < missing.size(); ++i)
        poruka(s, QStringLiteral("Nesto nije u redu sa bazom zaliha"));
    return true;
}

}  // namespace lagerko
