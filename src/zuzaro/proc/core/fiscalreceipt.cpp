/*
 * Edits the lines of one fiscal receipt and hands them over as an e-fiscal request. A receipt
 * opened for an order works on its own copy, so edits stay out of pfakstav; a new quantity or
 * price passes through setLine to summed, which also resets the cash. The free receipt builds its
 * rows from four figures and stores them in pfakstav before sending. Both end in sendReceipt, and
 * the order's receipt is then marked with the request id.
 */
#include "zuzaro/proc/core/fiscalreceipt.h"

#include "zuzaro/proc/workorders/orderdocuments.h"

namespace zuzaro {

FiscalReceipt::FiscalReceipt(QString broj, QList<HandOverRow> lines) : broj_(std::move(broj)), lines_(std::move(lines))
{
    summed();
    change_ = total_ - cash_;
}

FiscalReceipt FiscalReceipt::ofBuffer(const Session &s, const QString &broj)
{
    return FiscalReceipt(broj, handOverRows(s));
}

// Puts the cash back to the full total, so an amount given to leaveCash lasts only until the next
// change of a quantity or price or the next removed line.
void FiscalReceipt::summed()
{
    total_ = Decimal();
    for (const HandOverRow &l : lines_)
        total_ += l.pvrednost;
    cash_ = total_;
}

void FiscalReceipt::setCode(int row, const QString &sifrob)
{
    if (row >= 0 && row < lines_.size())
        lines_[row].sifrob = sifrob.trimmed().left(13);
}

void FiscalReceipt::setQuantity(int row, const Decimal &kolicina)
{
    setLine(row, kolicina.rounded(3), std::nullopt);
}

void FiscalReceipt::setPrice(int row, const Decimal &pcena)
{
    setLine(row, std::nullopt, pcena.rounded(2));
}

// An absent argument keeps the line's present figure. Quantity 1.255 at 99.99 makes 125.48745,
// stored as 125.49.
void FiscalReceipt::setLine(int row, std::optional<Decimal> kolicina, std::optional<Decimal> pcena)
{
    if (row < 0 || row >= lines_.size())
        return;
    HandOverRow &l = lines_[row];
    l.kolicina = kolicina.value_or(l.kolicina);
    l.pcena = pcena.value_or(l.pcena);
    l.pvrednost = (l.kolicina * l.pcena).rounded(2);
    summed();
}

void FiscalReceipt::removeLine(int row)
{
    if (row < 0 || row >= lines_.size())
        return;
    lines_.removeAt(row);
    for (int i = 0; i < lines_.size(); ++i)
        lines_[i].rb = i + 1;
    summed();
}

void FiscalReceipt::leaveCash(const Decimal &cash)
{
    cash_ = cash;
    change_ = total_ - cash_;
}

void FiscalReceipt::setPib(const QString &typed)
{
    pib_ = pibDigits(typed);
}

QString pibDigits(const QString &typed)
{
    QString digits;
    for (const QChar c : typed)
        if (c >= u'0' && c <= u'9')
            digits += c;
    return digits.left(12);
}

RequestSent sendFiscalReceipt(Session &s, const FiscalReceipt &r, const QDateTime &at)
{
    const RequestSent sent = sendReceipt(s, r.broj(), bonLines(r.lines()), r.cash(), r.pib(), at);
    // A request that was not written leaves the order unmarked.
    if (sent.written)
        markFiscalReceipt(s, r.broj(), sent.requestId);
    return sent;
}

QList<HandOverRow> FreeReceipt::lines() const
{
    QList<HandOverRow> rows;
    const auto add = [&](const Decimal &kolicina, const Decimal &cena, const char16_t *sifrob, const char16_t *naziv) {
        if (kolicina.isZero() || cena.isZero())
            return;
        HandOverRow r;
        r.sifrob = QString::fromUtf16(sifrob);
        r.naziv = QString::fromUtf16(naziv);
        r.tarifa = QStringLiteral("20");
        r.pcena = cena;
        r.kolicina = kolicina;
        r.pvrednost = (kolicina * cena).rounded(2);
        // Repeated on each row because the payment split is read from the first one, and without
        // material the service row comes first.
        r.ncena = ukupno();
        rows << r;
    };
    add(matKolicina, matCena, u"3", u"Materijal");
    add(uslKolicina, uslCena, u"4", u"Usluge");
    return rows;
}

RequestSent sendFreeReceipt(Session &s, const FreeReceipt &r, const QString &pib, const QDateTime &at)
{
    const QList<HandOverRow> rows = r.lines();
    setHandOverRows(s, rows);
    s.m.fiskalni = 1;
    return sendReceipt(s, QStringLiteral("01000"), bonLines(rows), r.ukupno(), pibDigits(pib), at);
}

}  // namespace zuzaro
