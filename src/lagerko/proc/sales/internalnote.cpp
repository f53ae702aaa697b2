/*
 * Opens, edits, saves and deletes internal notes, kept in zagifak and ifakstav, and can fill one
 * from a loan in zagrev and revstav. Beside the header being edited, an entry remembers the number
 * and warehouse last stored, which save() needs to find the old rows once the header has changed.
 * importLoan() gives back the stock of the current lines and swaps the buffer, but the loan is
 * marked as taken over only in save(); its claim is therefore held from the import until a
 * successful save or close(). deleteInternalNote() needs no entry and takes its own claim.
 */
#include "lagerko/proc/sales/internalnote.h"

#include "common/data/seek.h"
#include "lagerko/proc/lookups.h"
#include "lagerko/proc/sales/documentrows.h"
#include "lagerko/proc/stock.h"

namespace lagerko {
namespace {

const QString kHeaders = QStringLiteral("zagifak");
const QString kLines = QStringLiteral("ifakstav");

std::optional<qint64> headerId(const data::Database &db, const QString &brdok)
{
    // The number alone finds a note; its warehouse is an ordinary field that may change between
    // saves.
    return firstRowId(db, kHeaders, QStringLiteral("brdok = ?"), {brdok.trimmed()}, u"brdok");
}

InternalNoteHeader readHeader(const data::Database &db, qint64 id)
{
    return internalNoteHeaderFields().first(db, QStringLiteral("SELECT * FROM zagifak WHERE id = ?"), {id}).value_or(InternalNoteHeader{});
}

QString loanImportedText()
{
    return QStringLiteral("Taj revers je vec prenet u internu otpremnicu!");
}

}  // namespace

const data::FieldMap<InternalNoteHeader> &internalNoteHeaderFields()
{
    using H = InternalNoteHeader;
    // The due date, the partner's name and oznaka have no member here; save() adds them to the
    // bound values itself.
    static const data::FieldMap<H> map{
        {QStringLiteral("brdok"), &H::brdok},     {QStringLiteral("magacin"), &H::magacin},
        {QStringLiteral("datum"), &H::datum},     {QStringLiteral("kupdob"), &H::kupdob},
        {QStringLiteral("rokpla"), &H::rokpla},   {QStringLiteral("obrpor"), &H::obrpor},
        {QStringLiteral("euro"), &H::euro, 4},    {QStringLiteral("izjava"), &H::izjava},
        {QStringLiteral("datizj"), &H::datizj},   {QStringLiteral("radnik"), &H::radnik},
        {QStringLiteral("razduz"), &H::razduz},   {QStringLiteral("otprema"), &H::otprema},
    };
    return map;
}

QList<InvoiceLine> internalNoteLines(const data::Database &db, const QString &brdok, const QString &magacin)
{
    // Lines are selected by warehouse as well, so rows with the same number under another
    // warehouse are not loaded.
    return readInvoiceLines(db, kLines, QStringLiteral("brdok = ? AND magacin = ?"), {brdok.trimmed(), magacin.trimmed()},
                            QStringLiteral("brdok"));
}

// number_ keeps the claimed number while header_.brdok may be edited. storedMagacin_ stays empty
// for a new note, which later tells save() that there are no stored lines to delete.
InternalNoteEntry::InternalNoteEntry(Session &s, EditClaim claim, InternalNoteHeader header, QList<InvoiceLine> lines,
                                     bool stored)
    : LineEntry(s, kLines, std::move(claim), header.brdok, true), header_(std::move(header)), number_(header_.brdok),
      storedMagacin_(stored ? header_.magacin : QString()), stored_(stored)
{
    buffer() = std::move(lines);
}

std::unique_ptr<InternalNoteEntry> InternalNoteEntry::openNew(Session &s, const QString &magacin)
{
    // No warehouse is passed, since note numbers are not kept per warehouse; the caller's
    // warehouse goes only into the header below.
    std::optional<NewDocument> made = newClaimedHeader(s, Counter::interna, kHeaders, QString(), false);
    if (!made)
        return nullptr;
    const std::optional<QString> number = made->brdok;
    std::optional<EditClaim> claim = std::move(made->claim);
    InternalNoteHeader h;
    h.brdok = *number;
    h.magacin = magacin.trimmed();
    h.datum = h.datizj = QDate::currentDate();
    // A new note starts with the session's kurs as its factor, while openStored keeps the one
    // stored with the note.
    h.euro = s.m.kurs;
    return std::unique_ptr<InternalNoteEntry>(new InternalNoteEntry(s, std::move(*claim), h, {}, false));
}

std::unique_ptr<InternalNoteEntry> InternalNoteEntry::openStored(Session &s, const QString &brdok)
{
    if (!headerId(s.db(), brdok))
        return nullptr;
    std::optional<EditClaim> claim = EditClaim::take(s, kHeaders, QString(), brdok);
    if (!claim)
        return nullptr;
    // Looked up again under the claim, because the note may have been deleted since the first
    // check. The header is read from this id only.
    const std::optional<qint64> id = headerId(s.db(), brdok);
    if (!id) {
        claim->release();
        return nullptr;
    }
    InternalNoteHeader h = readHeader(s.db(), *id);
    QList<InvoiceLine> lines = internalNoteLines(s.db(), h.brdok, h.magacin);
    return std::unique_ptr<InternalNoteEntry>(new InternalNoteEntry(s, std::move(*claim), h, std::move(lines), true));
}

void InternalNoteEntry::fillDocumentFields(InvoiceLine &line) const
{
    // Takes number_ and not header_.brdok, so a number typed but not yet saved does not reach the
    // lines.
    line.brdok = number_;
    line.magacin = header_.magacin;
    line.datum = header_.datum;
    line.kupdob = header_.kupdob;
    line.euro = header_.euro;
}

Decimal InternalNoteEntry::available(const QString &sifrob, int row) const
{
    // What the edited line has already issued is passed on separately, but only if it is for the
    // same article and warehouse; otherwise that quantity belongs to other stock. With 5 on hand
    // and a line holding 2, availableForLine gets 5 and 2. A row outside the buffer, such as -1,
    // stands for a new line and leaves this at zero.
    Decimal earlier;
    if (row >= 0 && row < lines().size()) {
        const InvoiceLine &l = lines().at(row);
        if (l.sifrob.trimmed() == sifrob.trimmed() && l.magacin.trimmed() == header_.magacin.trimmed())
            earlier = l.kolicina;
    }
    return availableForLine(stockOnHand(session().db(), header_.magacin, sifrob), earlier);
}

bool InternalNoteEntry::importLoan(const QString &brdok)
{
    Session &s = session();
    data::Database &db = s.db();
    // A blank number counts as not found without a search.
    const std::optional<qint64> id = brdok.trimmed().isEmpty() ? std::nullopt : data::seekTag(db, QStringLiteral("zagrev"),
                                                                                              QStringLiteral("brdok"), brdok.trimmed());
    if (!id) {
        s.ui().message(QStringLiteral("Poruka!"), QStringLiteral("Ne postoji taj broj reversa"));
        return false;
    }
    struct Loan {
        QString brdok, magacin, kupdob, oznaka;
    };
    static const data::FieldMap<Loan> kLoan{{QStringLiteral("brdok"), &Loan::brdok},
                                            {QStringLiteral("magacin"), &Loan::magacin},
                                            {QStringLiteral("kupdob"), &Loan::kupdob},
                                            {QStringLiteral("oznaka"), &Loan::oznaka}};
    const Loan loan = kLoan.first(db, QStringLiteral("SELECT * FROM zagrev WHERE id = ?"), {*id}).value_or(Loan{});
    // An early answer for the user only; save() repeats the test once the loan is locked.
    if (loan.oznaka.toUpper() == u"D") {
        s.ui().message(QStringLiteral("Poruka!"), loanImportedText());
        return false;
    }
    std::optional<EditClaim> loanClaim;
    // importedLoan_ and loanClaim_ are set together, so importing the same loan again relies on
    // the claim already held.
    if (loan.brdok.trimmed() != importedLoan_) {
        loanClaim = EditClaim::take(s, QStringLiteral("zagrev"), QString(), loan.brdok);
        if (!loanClaim)
            return false;
    }
    // The note's own lines go first, with their stock.
    QList<EntryStock::Move> back;
    // A negative quantity reverses an issue: a line of 4 posts -4 at its own prices.
    for (const InvoiceLine &l : lines())
        back.append({l.magacin, l.sifrob, -l.kolicina, l.ncena, l.pcena});
    // Buffer, header and earlier import are still untouched here, so a failed posting only has to
    // give back the new claim.
    if (!back.isEmpty() && !stock().post(back)) {
        if (loanClaim)
            loanClaim->release();
        return false;
    }
    // The claims change places only after the stock went back; the claim on a previously imported
    // loan is released now.
    if (loanClaim) {
        if (loanClaim_)
            loanClaim_->release();
        loanClaim_ = std::move(loanClaim);
    }

    const QString magacin = loan.magacin;
    // The copied lines are not posted to stock, because the loan has already issued these goods.
    QList<InvoiceLine> copied = readInvoiceLines(db, QStringLiteral("revstav"), QStringLiteral("brdok = ? AND magacin = ?"),
                                                 {loan.brdok, magacin}, QStringLiteral("brdok"));
    for (InvoiceLine &l : copied) {
        l.brdok = number_;
        // Worked out anew from the loan's price and discount, replacing whatever was read with the
        // line.
        l.cenasapor = discounted(l.pcena, l.rabat).rounded(linescale::price);
    }
    // The sales person and stock flag of the loan's last line.
    header_.radnik.clear();
    // If the loan has no lines, this value and the empty radnik stand, so nothing lingers from an
    // earlier import.
    header_.razduz = QStringLiteral("D");
    static const data::FieldMap<InternalNoteHeader> kLastLine{{QStringLiteral("radnik"), &InternalNoteHeader::radnik},
                                                              {QStringLiteral("razduz"), &InternalNoteHeader::razduz}};
    const QList<InternalNoteHeader> loanLines = kLastLine.all(
        db, QStringLiteral("SELECT radnik, razduz FROM revstav WHERE brdok = ? AND magacin = ? ORDER BY ") + db.orderBy(u"revstav", u"brdok"),
        {loan.brdok, magacin});
    if (!loanLines.isEmpty()) {
        header_.radnik = loanLines.back().radnik;
        header_.razduz = loanLines.back().razduz;
    }
    buffer() = copied;
    header_.magacin = magacin;
    header_.kupdob = loan.kupdob;
    header_.datum = QDate::currentDate();
    header_.obrpor = QStringLiteral("D");
    // From here on save() marks this loan as taken over and holds the note to the loan's
    // warehouse, even if the header is changed afterwards.
    importedLoan_ = loan.brdok.trimmed();
    loanMagacin_ = magacin.trimmed();
    return true;
}

bool InternalNoteEntry::save()
{
    Session &s = session();
    if (!header_.datum.isValid()) {
        poruka(s, QStringLiteral("Datum otpremnice nije unet!"));
        return false;
    }
    // For a note already stored a typed number is dropped; typing another number has an effect on
    // a new note.
    if (stored_)
        header_.brdok = number_;
    header_.brdok = header_.brdok.trimmed();
    if (!importedLoan_.isEmpty())
        header_.magacin = loanMagacin_;  // the loan's goods stay where the loan issued them
    const bool renumbered = header_.brdok != number_;
    const QString takenText = QStringLiteral("Broj otpremnice %1 je vec zauzet!").arg(header_.brdok);
    std::optional<EditClaim> typed;
    if (renumbered) {
        if (header_.brdok.isEmpty() || headerId(s.db(), header_.brdok)) {
            poruka(s, takenText);
            return false;
        }
        // Held beside the claim on the old number until the outcome is known: success puts it in
        // the old one's place, failure releases it.
        typed = EditClaim::take(s, kHeaders, QString(), header_.brdok);
        if (!typed)
            return false;
    }
    data::Database &db = s.db();
    const InternalNoteHeader &h = header_;
    const LineTotals t = totals();
    // Set inside the unit and read after it, so the user is told only when the unit has ended.
    bool taken = false, loanTaken = false, gaveUp = false;
    QList<InvoiceLine> saved;
    bool lost = false;
    const bool written = runUnit(s, [&](UnitOfWork &uow) {
        // A claim that ended meanwhile stops the save before a lock is taken or a row is written.
        if ((lost = !stillHeld(claim(), db)))
            return false;
        // The note's number is locked before the loan, and both before the stock; the loan is
        // locked only if one was imported.
        return rolock(uow, kHeaders, QStringLiteral("brdok = ?"), {h.brdok})
                  && (importedLoan_.isEmpty() || rolock(uow, QStringLiteral("zagrev"), QStringLiteral("brdok = ?"), {importedLoan_}))
                  && uow.retrying([&] {
            // The body may run more than once, so flags and working copy start afresh each time.
            // Otherwise a line whose warehouse was changed in an abandoned run would look as if
            // its stock had already moved.
            taken = loanTaken = gaveUp = false;
            saved = lines();
            std::optional<qint64> id = headerId(db, h.brdok);
            if (renumbered) {
                // This insert settles who gets the number: if it was stored since the check before
                // the unit, no id comes back and the save ends as taken. Otherwise the bare row is
                // completed by the update further down.
                id = db.insertOrIgnore(kHeaders, {{QStringLiteral("brdok"), h.brdok}});
                if ((taken = !id))
                    return;
            }
            if (!importedLoan_.isEmpty()) {
                const QVariant oznaka = db.scalar(QStringLiteral("SELECT oznaka FROM zagrev WHERE brdok = ? ORDER BY ")
                                                      + db.orderBy(u"zagrev", u"brdok"),
                                                  {importedLoan_});
                loanTaken = oznaka.toString().trimmed().toUpper() == u"D";
                if (loanTaken)
                    return;
                // brint ties the loan to this note. The update after this one finds loans by that
                // tie, so the order of the two matters.
                db.exec(QStringLiteral("UPDATE zagrev SET oznaka = 'D', brint = ? WHERE brdok = ?"), {h.brdok, importedLoan_});
            }
            // From the note's date on its lines hold the stock of the loans it took over.
            db.exec(QStringLiteral("UPDATE zagrev SET datint = ? WHERE brint = ? AND oznaka = 'D'"),
                    {dateValue(h.datum), h.brdok});
            QVariantMap values = internalNoteHeaderFields().bound(db, kHeaders, h);
            values.insert(QVariantMap{{QStringLiteral("valuta"), dateValue(h.valuta())},
                                      {QStringLiteral("nazkom"), partnerName(db, h.kupdob)},
                                      {QStringLiteral("obrpor"), h.obrpor.trimmed().toUpper()}});
            values = t.headerColumns(values);
            // Written only while an imported loan is pending; a later save without one leaves this
            // column out of the values.
            if (!importedLoan_.isEmpty())
                values.insert(QStringLiteral("oznaka"), QStringLiteral("D"));
            if (id)
                updateRow(db, kHeaders, *id, values);
            else
                insertRow(db, kHeaders, values);
            // The old lines are found by the number and warehouse last stored, since the header
            // may name another warehouse by now.
            if (!storedMagacin_.isEmpty())
                db.exec(QStringLiteral("DELETE FROM ifakstav WHERE brdok = ? AND magacin = ?"), {number_, storedMagacin_});
            // Lines issued while the note named another warehouse move their stock to the note's.
            QList<StockKey> moved;
            // Both ends of a move are locked: a line going from warehouse A to B adds A and B for
            // its article, and a line already in the note's warehouse adds nothing.
            for (const InvoiceLine &l : std::as_const(saved))
                if (l.magacin.trimmed() != h.magacin.trimmed())
                    moved << StockKey{l.magacin, l.sifrob} << StockKey{h.magacin, l.sifrob};
            if (!lockStock(uow, moved)) {
                gaveUp = true;
                return;
            }
            for (InvoiceLine &l : saved) {
                l.brdok = h.brdok;
                if (l.magacin.trimmed() == h.magacin.trimmed())
                    continue;
                // The old warehouse gets the goods back before the note's warehouse issues them,
                // both at the line's own quantity and prices. If either booking fails, gaveUp
                // makes the unit end as not written.
                if (!zizlazb(uow, kLines, l.magacin, l.sifrob, l.kolicina, l.ncena, l.pcena)
                    || !zizlaz(uow, kLines, h.magacin, l.sifrob, l.kolicina, l.ncena, l.pcena)) {
                    gaveUp = true;
                    return;
                }
                // Changed only after both bookings, so the line names the warehouse that now
                // carries its issue.
                l.magacin = h.magacin;
            }
            insertInvoiceLines(db, kLines, saved, h.datum, h.kupdob, h.radnik, h.razduz);
            stock().keep(uow);
        }) && !taken && !loanTaken && !gaveUp;
    });
    // After a failure number_, the buffer and the loan's claim stay as they were, so save() can be
    // tried again.
    if (!written) {
        if (typed)
            typed->release();
        if (taken)
            poruka(s, takenText);
        if (loanTaken)
            poruka(s, loanImportedText());
        if (lost)
            s.ui().message(QStringLiteral("Upozorenje"), claimEndedText());
        return false;
    }
    if (typed)
        replaceClaim(std::move(*typed));
    // The remembered state follows the header only now; the next save looks for the old lines
    // under these values.
    number_ = h.brdok;
    storedMagacin_ = h.magacin;
    stored_ = true;
    // Without this the next save would find the mark it has just set on the loan and refuse it as
    // already taken over.
    importedLoan_.clear();
    if (loanClaim_) {
        loanClaim_->release();
        loanClaim_.reset();
    }
    // The saved copy replaces the buffer because its lines carry the final number and warehouse.
    buffer() = saved;
    setBrdok(number_);
    return true;
}

bool InternalNoteEntry::close()
{
    // The base's result is what the caller gets; the loan's claim is released whatever that result
    // is.
    const bool givenBack = LineEntry::close();
    if (loanClaim_) {
        loanClaim_->release();
        loanClaim_.reset();
    }
    return givenBack;
}

bool deleteInternalNote(Session &s, const QString &brdok)
{
    // Claiming first keeps the note from being deleted while another entry holds it.
    std::optional<EditClaim> claim = EditClaim::take(s, kHeaders, QString(), brdok);
    if (!claim)
        return false;
    data::Database &db = s.db();
    const bool deleted = runUnit(s, [&](UnitOfWork &uow) {
        if (!rolock(uow, kHeaders, QStringLiteral("brdok = ?"), {brdok.trimmed()}))
            return false;
        // Looked up again under the lock; a note already gone gives false, and the claim is still
        // released at the end.
        const std::optional<qint64> id = headerId(db, brdok);
        if (!id)
            return false;
        const QString magacin = readHeader(db, *id).magacin;
        // The stock each line of the note's warehouse issued comes back at the same quantity and price.
        const QList<InvoiceLine> lines = internalNoteLines(db, brdok, magacin);
        if (!lockStock(uow, stockKeys(lines)))
            return false;
        for (const InvoiceLine &l : lines)
            if (!zizlazb(uow, kLines, l.magacin, l.sifrob, l.kolicina, l.ncena, l.pcena))
                return false;
        // The lines go only after they have served to give back the stock. Unlike a deleted goods
        // invoice, the note loses its header as well.
        db.exec(QStringLiteral("DELETE FROM ifakstav WHERE brdok = ? AND magacin = ?"), {brdok.trimmed(), magacin});
        db.exec(QStringLiteral("DELETE FROM zagifak WHERE id = ?"), {*id});
        return true;
    });
    // Reached after success and failure alike, so no claim is left behind.
    claim->release();
    return deleted;
}

}  // namespace lagerko
