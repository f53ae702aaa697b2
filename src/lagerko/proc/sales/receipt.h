#pragma once

#include "common/core/decimal.h"
#include "common/data/database.h"
#include "common/data/fieldmap.h"

#include <QDate>
#include <QList>
#include <QString>

namespace lagerko {

using core::Decimal;

// The document whose header a receipt marks (m.tipfak).
enum class FiscalDocument { None = 0, GoodsInvoice = 1, ServiceInvoice = 2 };

// The kind m.tipfak names; any other value is a document without a header.
FiscalDocument fiscalDocument(const Decimal &tipfak);

// One line of a receipt as the receipt screens show it.
struct ReceiptLine {
    int rb = 0;
    QDate datum;
    QString sifrob;  // the number the device knows (fiscal article number, service code)
    QString sifrar;  // the article's own code
    QString naziv;
    QString tarifa;
    Decimal kolicina;
    Decimal pcena;      // unit price with VAT
    Decimal pvrednost;  // kolicina x pcena
    Decimal stopa;      // the rate of the line's tariff
};

// A receipt line's members by the fields of the receipt buffer (pfakstav).
const data::FieldMap<ReceiptLine> &receiptLineFields();

// The lines and the payment split of one receipt while its screen is open.
// It is the screen's own copy: a caller that refills its line buffer in the
// meantime changes nothing here. The boxes follow the screen's rules; a
// payment worked out from the others never goes below 0.
class Receipt {
public:
    Receipt() = default;
    // Opening: total = cash = the sum of pvrednost; cheques, card and change 0.
    Receipt(FiscalDocument kind, const QString &magacin, const QString &brdok, QList<ReceiptLine> lines);

    // The lines of the line buffer pfakstav, in line order.
    static QList<ReceiptLine> bufferLines(const data::Database &scratch);

    FiscalDocument kind() const { return kind_; }
    const QString &magacin() const { return magacin_; }
    const QString &brdok() const { return brdok_; }
    const QList<ReceiptLine> &lines() const { return lines_; }

    // An edited cell: the line's pvrednost = kolicina x pcena, then
    // total = cash = the sum of kolicina x pcena; cheques, card and change keep.
    void setName(int row, const QString &naziv);
    void setQuantity(int row, Decimal kolicina);
    void setPrice(int row, Decimal pcena);
    // F8: the line goes, total = cash = the sum of pvrednost, rb is 1, 2, ... again.
    void removeLine(int row);

    Decimal total() const { return total_; }
    Decimal cash() const { return cash_; }
    Decimal cheques() const { return cheques_; }  // cheques and transfers
    Decimal card() const { return card_; }
    Decimal change() const { return change_; }

    // Leaving a payment box with its value.
    void leaveCash(Decimal cash);        // cheques = total - cash
    void leaveCheques(Decimal cheques);  // card = total - (cash + cheques)
    void leaveCard(Decimal card);        // change = cash + cheques + card - total

    // Why the receipt cannot go out: no line, a negative payment, or cheques
    // and card together above the total. Empty when it can.
    QString problem() const;

private:
    ReceiptLine &line(int row);
    void lineEdited(int row);

    FiscalDocument kind_ = FiscalDocument::None;
    QString magacin_, brdok_;
    QList<ReceiptLine> lines_;
    Decimal total_, cash_, cheques_, card_, change_;
};

}  // namespace lagerko
