#pragma once

#include "common/data/fieldmap.h"
#include "common/trade/numbering.h"
#include "lagerko/proc/sales/lineentry.h"

#include <memory>

namespace lagerko {

// The three documents on the issue side of stock that are entered like
// goods invoices: issue reversals (VRK: zagvrk, vrkstav), shrinkage, expiry
// and representation (KALO: zagkalo, kalostav) and loans (zagrev, revstav).
// Numbers are program-wide; a header is found by its number alone, its lines
// are those of its number in its warehouse. Every line moves the issue side
// as it is written, at kolicina x pcena.
enum class IssueKind { Vrk, Kalo, Revers };

struct IssueTables {
    QString headers, lines;
    Counter counter;
    QString caption;  // the entry's title before the number: "VRK - storno izlaza:"
    QString save;     // the save button: "Upisi VRK"
};
const IssueTables &issueTables(IssueKind kind);

// The header page of the entry: what the save writes into the header.
struct IssueHeader {
    QString brdok;
    QString magacin;
    QDate datum;
    QString kupdob;
    int rokpla = 0;
    QString obrpor = QStringLiteral("D");
    Decimal euro;  // m.kurs when the document was made
    QString izjava = QStringLiteral("N");
    QDate datizj;
    QString radnik;  // the document's sales person, never the logged-in user
    QString razduz = QStringLiteral("D");
    int otprema = 1;  // 1 "Licno", 2 "Vozilom prodavca"
    int krr = 0;      // KALO: 1 "Kalo", 2 "Istek roka", 3 "Reprezentacija"; 0 none chosen

    bool chargesVat() const { return obrpor.trimmed().toUpper() == u"D"; }
    QDate valuta() const { return datum.isValid() ? datum.addDays(rokpla) : QDate(); }
};

// The header's members by the fields of zagvrk, zagkalo and zagrev.
const data::FieldMap<IssueHeader> &issueHeaderFields();

// Whether a loan has been taken over by an internal note: from then on the
// note's lines hold its stock and the loan's none.
bool loanHandedOver(const data::Database &db, const QString &brdok);

// The entry uivrk, uikalo or uirev of one document, without widgets. A line
// may not take more than the stock on hand ("Nema dovoljno robe na lageru!"),
// checked again as it is written; negative quantities pass. A loan taken
// over by an internal note moves no stock: its lines may still be changed.
class IssueCorrectionEntry : public LineEntry {
public:
    // "Nova": draws the next program-wide number and appends its bare header
    // in one unit (both stay when the entry is left unsaved), claims it, and
    // starts with today's dates, the rate m.kurs, warehouse `magacin`, no
    // customer and, for KALO, the kind 1 "Kalo".
    static std::unique_ptr<IssueCorrectionEntry> openNew(Session &s, IssueKind kind, const QString &magacin);
    // "Izmena": claims the stored document and loads its header and the
    // lines of its warehouse. Empty when another entry holds it (the user is
    // told) or it is missing.
    static std::unique_ptr<IssueCorrectionEntry> openStored(Session &s, IssueKind kind, const QString &brdok);

    IssueKind kind() const { return kind_; }
    // The form may change the warehouse: lines already written move with the save.
    IssueHeader &header() { return header_; }
    const IssueHeader &header() const { return header_; }
    // Whether the lines move stock (not for a loan an internal note took over).
    bool holdsStock() const { return holdsStock_; }
    // Whether the header's warehouse is in the register; an unknown one is
    // told ("Zao mi je ali takav magacin ne postoji").
    bool warehouseExists() const;

    // "Kolicina na lageru:" for a line of the article in the header's
    // warehouse: the stock on hand, plus the quantity of line `row` when
    // that line is being rewritten with the same article (-1 for a new line).
    Decimal available(const QString &sifrob, int row = -1) const;

    // "Upisi VRK" / "Upisi KALO" / "Upisi revers", one transaction: the
    // header with the customer's name and the totals of the lines (nvred,
    // marza, rabat, pvred = the sum of pvrednost), the stored lines replaced
    // by the buffer's under the header's warehouse, date, customer, sales
    // person and stock flag. Lines issued under another warehouse have their
    // stock moved to the header's. An unknown warehouse is refused ("Zao mi
    // je ali takav magacin ne postoji"); so is a save whose header was
    // deleted meanwhile. False when nothing was written (the user was told).
    bool save();

protected:
    void fillDocumentFields(InvoiceLine &line) const override;
    bool chargesVat() const override { return header_.chargesVat(); }
    QString vatSwitch() const override { return header_.obrpor.trimmed().toUpper(); }

private:
    IssueCorrectionEntry(Session &s, IssueKind kind, EditClaim claim, IssueHeader header, QList<InvoiceLine> lines,
                         bool holdsStock);

    IssueKind kind_;
    IssueHeader header_;
    QString storedMagacin_;  // the warehouse of the stored lines the buffer replaces
    bool holdsStock_;
};

// The lines of a stored document: its number in its warehouse, in stored
// order with the article's name and unit.
QList<InvoiceLine> issueCorrectionLines(const data::Database &db, IssueKind kind, const QString &brdok,
                                        const QString &magacin);

// The stored header of a document, if there is one.
std::optional<IssueHeader> issueCorrectionHeader(const data::Database &db, IssueKind kind, const QString &brdok);

// "Brisanje" of the lists, one transaction: the header goes and the lines of
// its warehouse with it, each giving back what it issued (kolicina,
// kolicina x pcena); a loan taken over by an internal note gives nothing
// back. A stock row that is missing is told ("Nesto nije u redu sa bazom
// zaliha") and its line still goes. Refused while the document is open in
// an entry (the user is told who has it). False when nothing was deleted.
bool deleteIssueCorrection(Session &s, IssueKind kind, const QString &brdok);

// The price a KALO line of the article starts at: its newest purchase price
// (0 with neither a costing nor a transfer line).
Decimal kaloPrice(const data::Database &db, const QString &sifrob);

}  // namespace lagerko
