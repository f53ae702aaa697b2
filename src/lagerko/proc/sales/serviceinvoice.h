#pragma once

#include "common/data/fieldmap.h"
#include "common/trade/editclaim.h"
#include "lagerko/proc/unitofwork.h"
#include "lagerko/proc/sales/servicelines.h"

#include <memory>

namespace lagerko {

// The header of a service invoice (zagofak) as the entry form edits it.
struct ServiceInvoiceHeader {
    QString brdok, magacin;
    QDate datum;
    QString kupdob;
    int rokpla = 0;
    QString radnik;  // the document's sales person, never the logged-in user
    int otprema = 3;  // "Vrsta usluge:" 1, 2, or 3 when neither was chosen
    QString banka;    // stored with the invoice and printed from it
    QDate datprom;
    QString mprometa;
    Decimal euro = 1;
    QString obrpor = QStringLiteral("D");

    QDate valuta() const { return datum.isValid() ? datum.addDays(rokpla) : QDate(); }
};

// The header's members by the fields of zagofak that store them.
const data::FieldMap<ServiceInvoiceHeader> &serviceInvoiceHeaderFields();

// The entry `uiofak` of one service invoice, without widgets. Its lines are
// free texts that move no stock.
class ServiceInvoiceEntry {
public:
    // "Nova": draws the warehouse's next free number from its counter
    // fakturao and appends the header in one unit, claims it, and starts the
    // header with today's dates, the main bank account (m.sifban) and the
    // place of supply (m.prometa). Empty when the user gave up on a lock.
    static std::unique_ptr<ServiceInvoiceEntry> openNew(Session &s, const QString &magacin);
    // "Izmena": claims and loads the stored invoice. Empty when another entry
    // holds it (the user is told), it is locked ("Faktura je zakljucana!") or missing.
    static std::unique_ptr<ServiceInvoiceEntry> openStored(Session &s, const QString &magacin, const QString &brdok);

    ServiceInvoiceHeader &header() { return header_; }
    const ServiceInvoiceHeader &header() const { return header_; }
    const QList<ServiceLine> &lines() const { return lines_; }
    // "Prodajna vrednost:": the net value of the lines.
    Decimal netValue() const { return serviceNetValue(lines_); }

    // The boxes "Unos" opens a line with: the tariff "20" with its rate.
    ServiceLineInput newLine() const;
    // "Upisi stavku": a new line with the next number.
    void addLine(const ServiceLineInput &in);
    // "Upisi stavku" after "Izmena": the line keeps its number, article code and opis.
    bool changeLine(int row, const ServiceLineInput &in);
    // "Brisanje" (after "Da"): the rest renumbered.
    bool deleteLine(int row);

    // "Upisi fakturu", one transaction: the header with the customer's name,
    // the bank and the value of the lines, the stored lines replaced by the
    // buffer's. An empty date is refused. False when nothing was written.
    bool save();
    // The entry closes: ends the claim.
    void close();

private:
    ServiceInvoiceEntry(Session &s, EditClaim claim, ServiceInvoiceHeader header, QList<ServiceLine> lines);

    Session *s_;
    EditClaim claim_;
    ServiceInvoiceHeader header_;
    QList<ServiceLine> lines_;
};

// "Brisanje" of the service invoice list, one transaction: the header keeps
// its number with customer, due date and value blanked, the lines go. A
// locked invoice is refused ("Faktura je zakljucana!"), so is one open for
// change elsewhere. Then the journal lines its posting wrote are removed
// (hand-made ones stay). False when nothing was deleted.
bool deleteServiceInvoice(Session &s, const QString &magacin, const QString &brdok);

// The lines of a stored service invoice in stored order, numbered from 1.
QList<ServiceLine> serviceInvoiceLines(const data::Database &db, const QString &magacin, const QString &brdok);

}  // namespace lagerko
