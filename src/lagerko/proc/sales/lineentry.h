#pragma once

#include "common/trade/editclaim.h"
#include "lagerko/proc/documents/entrystock.h"
#include "common/trade/invoicelines.h"
#include "lagerko/proc/stock.h"

namespace lagerko {

// The lines page of an entry that issues its goods line by line (goods
// invoice, internal delivery note). The entry keeps its lines in a buffer of
// its own, so no list, print or other entry beside it can empty them. Each
// line written, changed or deleted moves its stock at once (EntryStock); the
// entry holds its document's edit claim until it closes.
class LineEntry {
public:
    virtual ~LineEntry() = default;
    LineEntry(const LineEntry &) = delete;
    LineEntry &operator=(const LineEntry &) = delete;

    const QList<InvoiceLine> &lines() const { return lines_; }
    LineTotals totals() const { return lineTotals(lines_, chargesVat()); }

    // "Upisi stavku" for a new line: the line with the next number, issued
    // from stock. False when nothing was written: no article, a quantity or
    // final price of 0, too little stock where the document checks it (the
    // user is told), or the issue was not written.
    bool addLine(const LineInput &in);
    // "Upisi stavku" for the line at `row`: its earlier issue given back and
    // the new one issued in one unit; its number and VAT switch stay.
    bool changeLine(int row, const LineInput &in);
    // "Brisanje" (after the user said "Da"): the line's issue given back, the
    // rest renumbered.
    bool deleteLine(int row);

    // Leaves the entry unsaved: gives back every issue its unsaved lines
    // made and ends the claim. False when the give-back was refused; it is
    // then done at this workstation's next start.
    virtual bool close();
    // Whether stock moved since the last save.
    bool unsaved() const { return stock_.pending(); }

protected:
    LineEntry(Session &s, const QString &lineTable, EditClaim claim, QString brdok, bool checksStock);

    // The document's fields of a line: brdok, magacin, datum, kupdob, euro.
    virtual void fillDocumentFields(InvoiceLine &line) const = 0;
    virtual bool chargesVat() const = 0;
    virtual QString vatSwitch() const = 0;  // obrpor of a new line

    Session &session() const { return *s_; }
    const EditClaim &claim() const { return claim_; }
    EntryStock &stock() { return stock_; }
    QList<InvoiceLine> &buffer() { return lines_; }
    void setBrdok(const QString &brdok);
    // The entry now holds `claim`; the one it held ends.
    void replaceClaim(EditClaim claim);
    // Lines that hold no stock (a loan an internal note took over) are
    // written, changed and deleted without moving any.
    void setMovesStock(bool moves) { movesStock_ = moves; }

private:
    std::optional<InvoiceLine> makeLine(const LineInput &in) const;
    bool post(const QList<EntryStock::Move> &moves, const InvoiceLine *issued, const InvoiceLine *earlier);

    Session *s_;
    EditClaim claim_;
    EntryStock stock_;
    bool checksStock_;
    bool movesStock_ = true;
    QList<InvoiceLine> lines_;
};


// Stock on hand of the article in the warehouse (ukol - ikol of its stock
// row; 0 without one).
Decimal stockOnHand(const data::Database &db, const QString &magacin, const QString &sifra);

}  // namespace lagerko
