#pragma once

#include "zuzaro/proc/core/fiscal.h"

#include <optional>

namespace zuzaro {

// The receipt of the dialog "Fiskalni racun" while it is open: its own copy
// of the hand-over lines, for the order it was opened for, whatever the
// register does meanwhile.
class FiscalReceipt {
public:
    FiscalReceipt() = default;
    // Opening: the total is the sum of the lines' values, and so is the cash.
    FiscalReceipt(QString broj, QList<HandOverRow> lines);
    // The lines of pfakstav.
    static FiscalReceipt ofBuffer(const Session &s, const QString &broj);

    const QString &broj() const { return broj_; }
    const QList<HandOverRow> &lines() const { return lines_; }
    Decimal total() const { return total_; }
    Decimal cash() const { return cash_; }
    Decimal change() const { return change_; }  // "Povracaj:", the total less the cash
    const QString &pib() const { return pib_; }

    // An edited cell: the line's value is quantity x price, then the total
    // and the cash are the sum of the values again.
    void setCode(int row, const QString &sifrob);
    void setQuantity(int row, const Decimal &kolicina);
    void setPrice(int row, const Decimal &pcena);
    // F8: the line goes, the total and the cash are the sum of what is left,
    // and the lines are numbered 1, 2, 3 ... again.
    void removeLine(int row);
    // Leaving the cash box: "Povracaj:" follows.
    void leaveCash(const Decimal &cash);
    // "PIB:" keeps its digits, at most 12.
    void setPib(const QString &typed);

private:
    void summed();
    void setLine(int row, std::optional<Decimal> kolicina, std::optional<Decimal> pcena);

    QString broj_;
    QList<HandOverRow> lines_;
    Decimal total_, cash_, change_;
    QString pib_;
};

// The digits of a typed PIB, at most 12.
QString pibDigits(const QString &typed);

// "Stampanje fiskalnog isecka": the receipt goes as the e-fiscal request of
// the order it was opened for (m.brrac its number, m.got the cash, m.pibrac
// the PIB); once written, the request is noted on the order.
RequestSent sendFiscalReceipt(Session &s, const FiscalReceipt &r, const QDateTime &at = QDateTime::currentDateTime());

// The free receipt of "Stampanje slobodnih fiskalnih isecaka".
struct FreeReceipt {
    Decimal matKolicina, matCena, uslKolicina, uslCena;

    Decimal materijal() const { return (matKolicina * matCena).rounded(2); }
    Decimal usluge() const { return (uslKolicina * uslCena).rounded(2); }
    Decimal ukupno() const { return materijal() + usluge(); }
    // "3" "Materijal" and "4" "Usluge" at tariff "20", each only when its
    // quantity and price are both non-zero, ncena the grand total.
    QList<HandOverRow> lines() const;
};

// "Stampaj fiskalni": pfakstav gets the lines, m.fiskalni 1, and the
// receipt goes as request "01000" with the grand total as cash.
RequestSent sendFreeReceipt(Session &s, const FreeReceipt &r, const QString &pib,
                            const QDateTime &at = QDateTime::currentDateTime());

}  // namespace zuzaro
