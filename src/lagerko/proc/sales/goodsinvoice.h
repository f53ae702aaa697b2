#pragma once

#include "common/data/fieldmap.h"
#include "lagerko/proc/sales/lineentry.h"

#include <memory>

namespace lagerko {

// The header of a goods invoice (zagfak) as the entry form edits it.
struct GoodsInvoiceHeader {
    QString brdok, magacin;
    QDate datum;
    QString kupdob;
    Decimal euro = 1;
    QString obrpor = QStringLiteral("D");  // "Racunam porez:"
    int rokpla = 0;
    QString izjava = QStringLiteral("N");
    QDate datizj;
    QString razduz = QStringLiteral("D");
    int otprema = 3;
    QString radnik;  // the document's sales person, never the logged-in user
    QString banka;
    QString vozac, vozilo;
    QDate datprom;
    QString mprometa;

    bool chargesVat() const { return obrpor.trimmed().toUpper() == u"D"; }
    QDate valuta() const { return datum.isValid() ? datum.addDays(rokpla) : QDate(); }
};

// The header's members by the fields of zagfak that store them.
const data::FieldMap<GoodsInvoiceHeader> &goodsInvoiceHeaderFields();

// The entry `uifak` of one goods invoice, without widgets.
//
//   auto e = GoodsInvoiceEntry::openNew(s, m.magacin);   // "Nova"
//   if (!e) return;                                      // refused, the user was told
//   e->header().kupdob = ...;
//   e->addLine(input);                                   // "Upisi stavku"
//   e->save();                                           // "Upisi fakturu"
//   e->close();                                          // the form closes (gives back what is unsaved)
class GoodsInvoiceEntry : public LineEntry {
public:
    // "Nova": draws the warehouse's next free number and appends its header in
    // one unit, claims it, and starts the header with today's dates, the main
    // bank account (m.sifban) and the place of supply (m.prometa). Empty when
    // the user gave up on a lock.
    static std::unique_ptr<GoodsInvoiceEntry> openNew(Session &s, const QString &magacin);
    // "Izmena": claims the stored invoice and loads its header and lines.
    // Empty when another entry holds it (the user is told), it is locked
    // ("Faktura je zakljucana!"), a work order's (workshopInvoiceText) or missing.
    static std::unique_ptr<GoodsInvoiceEntry> openStored(Session &s, const QString &magacin, const QString &brdok);

    GoodsInvoiceHeader &header() { return header_; }
    const GoodsInvoiceHeader &header() const { return header_; }

    // "Upisi fakturu", one transaction: the header with the customer's name
    // and the totals of the lines (pvred is the sum of the line values), the
    // stored lines replaced by the buffer's with the header's date, customer,
    // sales person and stock flag; the lines' stock stays as issued. An
    // empty date is refused. False when nothing was written (the user was told).
    bool save();

protected:
    void fillDocumentFields(InvoiceLine &line) const override;
    bool chargesVat() const override { return header_.chargesVat(); }
    QString vatSwitch() const override { return header_.obrpor; }

private:
    GoodsInvoiceEntry(Session &s, EditClaim claim, GoodsInvoiceHeader header, QList<InvoiceLine> lines);

    GoodsInvoiceHeader header_;
};

// The work order whose invoice the goods invoice is (its header's nalog):
// the workshop program writes, changes and deletes it, the trade program
// shows and prints it. Empty for the trade's own invoices.
QString workshopOrderOf(const data::Database &db, const QString &magacin, const QString &brdok);
// What "Izmena" and "Brisanje" of such an invoice are told.
QString workshopInvoiceText(const QString &nalog);

// "Brisanje" of the goods invoice list, one transaction: the header keeps its
// number and date with customer, due date, value and margin blanked, the
// lines go and their stock comes back at the amounts they issued. A locked
// invoice is refused ("Faktura je zakljucana!"), so is one open for change
// elsewhere and a work order's (workshopInvoiceText). Then the journal lines its posting wrote are removed (hand-made
// ones stay). False when nothing was deleted.
bool deleteGoodsInvoice(Session &s, const QString &magacin, const QString &brdok);

// The lines of a stored goods invoice in stored order, numbered from 1, with
// the article's name and unit.
QList<InvoiceLine> goodsInvoiceLines(const data::Database &db, const QString &magacin, const QString &brdok);

}  // namespace lagerko
