#pragma once

#include "common/data/fieldmap.h"
#include "lagerko/proc/sales/lineentry.h"

#include <memory>

namespace lagerko {

// The header of an internal delivery note (zagifak) as the entry form edits it.
struct InternalNoteHeader {
    QString brdok;    // program-wide number
    QString magacin;  // the warehouse the goods leave ("Magacin:")
    QDate datum;
    QString kupdob;
    int rokpla = 0;
    QString obrpor = QStringLiteral("D");
    Decimal euro;
    QString izjava = QStringLiteral("N");
    QDate datizj;
    QString radnik;  // the document's sales person, never the logged-in user
    QString razduz = QStringLiteral("D");
    int otprema = 1;  // "Nacin otpreme:" 1 "Licno", 2 "Vozilom prodavca"

    bool chargesVat() const { return obrpor.trimmed().toUpper() == u"D"; }
    QDate valuta() const { return datum.isValid() ? datum.addDays(rokpla) : QDate(); }
};

// The header's members by the fields of zagifak that store them.
const data::FieldMap<InternalNoteHeader> &internalNoteHeaderFields();

// The entry `uiifak` of one internal delivery note, without widgets. A line
// may not take more than the stock on hand ("Nema dovoljno robe na lageru!").
class InternalNoteEntry : public LineEntry {
public:
    // "Nova": draws the next free program-wide number (counter interna of the
    // first counter row) and appends its header in one unit, claims it, and
    // starts with today's dates, the rate m.kurs and the warehouse `magacin`.
    static std::unique_ptr<InternalNoteEntry> openNew(Session &s, const QString &magacin);
    // "Izmena": claims the stored note and loads its header and the lines of
    // its warehouse. Empty when another entry holds it (the user is told) or
    // it is missing.
    static std::unique_ptr<InternalNoteEntry> openStored(Session &s, const QString &brdok);

    // The form may change the warehouse (lines already written move with the
    // save) and, in a new note, the number ("Broj fakture:").
    InternalNoteHeader &header() { return header_; }
    const InternalNoteHeader &header() const { return header_; }

    // "Kolicina na lageru:" for a line of the article in the note's
    // warehouse: the stock on hand, plus the quantity of line `row` when that
    // line is being rewritten with the same article (-1 for a new line).
    Decimal available(const QString &sifrob, int row = -1) const;

    // "Import sa reversa": the loan's lines of its own warehouse replace the
    // lines of the note (whose stock is given back first); the note takes the
    // loan's warehouse and customer, today's date and VAT "D". The loan's
    // goods are issued once: the imported lines move no stock while they
    // equal the loan's (a change moves only the difference), and the save
    // marks loan and note "D" and hands the loan's issue to the note's lines
    // from the note's date on (zagrev.brint, datint). The entry holds the
    // loan's claim until it closes, so no loan entry changes it meanwhile;
    // the note keeps the loan's warehouse. Refused with a message when there
    // is no such loan ("Ne postoji taj broj reversa"), it was imported
    // already, or it is open elsewhere.
    bool importLoan(const QString &brdok);
    // The loan the save will mark, if any.
    const QString &importedLoan() const { return importedLoan_; }

    // "Upisi int.otp.", one transaction: the header with the customer's name
    // and the totals of the lines, the stored lines replaced by the buffer's
    // under the note's warehouse, date, customer, sales person and stock
    // flag, and the marks of an imported loan. Lines issued from another
    // warehouse than the note's have their stock moved to it. A number typed
    // in a new note must be free; an empty date is refused. False when
    // nothing was written (the user was told).
    bool save();
    // Leaves the note unsaved; an imported loan's claim ends too.
    bool close() override;

protected:
    void fillDocumentFields(InvoiceLine &line) const override;
    bool chargesVat() const override { return header_.chargesVat(); }
    QString vatSwitch() const override { return header_.obrpor; }

private:
    InternalNoteEntry(Session &s, EditClaim claim, InternalNoteHeader header, QList<InvoiceLine> lines, bool stored);

    InternalNoteHeader header_;
    QString number_;         // the number the entry holds its claim on
    QString storedMagacin_;  // the warehouse of the stored lines the buffer replaces
    bool stored_;            // saved once: the number is fixed
    QString importedLoan_;
    QString loanMagacin_;
    std::optional<EditClaim> loanClaim_;
};

// "Brisanje" of the internal note list, one transaction: the header and the
// lines of its warehouse go and their stock comes back at the amounts they
// issued. A note open for change elsewhere is refused. False when there was
// no such note.
bool deleteInternalNote(Session &s, const QString &brdok);

// The lines of a stored note: its number in its warehouse, in stored order.
QList<InvoiceLine> internalNoteLines(const data::Database &db, const QString &brdok, const QString &magacin);

}  // namespace lagerko
