/*
 * Holds a receipt's lines and payment split while its screen is open. Editing or removing a line
 * recomputes the total and sets cash to it. The payment boxes then work as a chain: leaving cash
 * proposes the cheques, leaving cheques proposes the card, and leaving the card gives the change.
 * problem() is the last check of lines and payments before the receipt goes out.
 */
#include "lagerko/proc/sales/receipt.h"

#include "common/exchange/codepage.h"

#include <QSqlQuery>

#include <algorithm>

namespace lagerko {
namespace {

// Adds the stored line values, unlike lineEdited, which multiplies quantity and price afresh.
Decimal sumOfValues(const QList<ReceiptLine> &lines)
{
    Decimal sum;
    for (const ReceiptLine &l : lines)
        sum += l.pvrednost;
    return sum;
}

Decimal atLeastZero(Decimal d)
{
    return std::max(d, Decimal());
}

}  // namespace

const data::FieldMap<ReceiptLine> &receiptLineFields()
{
    using L = ReceiptLine;
    static const data::FieldMap<L> map{
        {QStringLiteral("rb"), &L::rb},           {QStringLiteral("datum"), &L::datum},
        {QStringLiteral("sifrob"), &L::sifrob},   {QStringLiteral("sifrar"), &L::sifrar},
        {QStringLiteral("naziv"), &L::naziv},     {QStringLiteral("tarifa"), &L::tarifa},
        {QStringLiteral("kolicina"), &L::kolicina, 3}, {QStringLiteral("pcena"), &L::pcena, 6},
        {QStringLiteral("pvrednost"), &L::pvrednost, 6}, {QStringLiteral("stopa"), &L::stopa, 2},
    };
    return map;
}

FiscalDocument fiscalDocument(const Decimal &tipfak)
{
    if (tipfak == Decimal(1))
        return FiscalDocument::GoodsInvoice;
    if (tipfak == Decimal(2))
        return FiscalDocument::ServiceInvoice;
    return FiscalDocument::None;
}

Receipt::Receipt(FiscalDocument kind, const QString &magacin, const QString &brdok, QList<ReceiptLine> lines)
    : kind_(kind), magacin_(magacin), brdok_(brdok), lines_(std::move(lines))
{
    total_ = cash_ = sumOfValues(lines_);
}

QList<ReceiptLine> Receipt::bufferLines(const data::Database &scratch)
{
    return receiptLineFields().all(
        scratch.exec(QStringLiteral("SELECT rb, datum, sifrob, sifrar, naziv, tarifa, kolicina, pcena, pvrednost FROM pfakstav ORDER BY %1")
                         .arg(scratch.orderBy(u"pfakstav", u"rb"))));
}

// Throws for a row outside the list, so the setters change nothing in that case; the message
// counts rows from 1.
ReceiptLine &Receipt::line(int row)
{
    if (row < 0 || row >= lines_.size())
        throw core::AppError(QStringLiteral("Nema stavke %1 na racunu").arg(row + 1));
    return lines_[row];
}

void Receipt::lineEdited(int row)
{
    ReceiptLine &l = line(row);
    // Quantity has 3 decimals and price 6, so the product can have 9. The line keeps 6 of them,
    // while the total below adds the unrounded products: 0.333 x 1.000001 is stored as 0.333000
    // but enters the total as 0.333000333.
    l.pvrednost = (l.kolicina * l.pcena).rounded(6);
    Decimal sum;
    for (const ReceiptLine &each : lines_)
        sum += each.kolicina * each.pcena;
    total_ = cash_ = sum;
}

void Receipt::setName(int row, const QString &naziv)
{
    line(row).naziv = naziv;
    // A new name also resets cash to the total, replacing an amount typed before.
    lineEdited(row);
}

void Receipt::setQuantity(int row, Decimal kolicina)
{
    line(row).kolicina = kolicina.rounded(3);
    lineEdited(row);
}

void Receipt::setPrice(int row, Decimal pcena)
{
    line(row).pcena = pcena.rounded(6);
    lineEdited(row);
}

void Receipt::removeLine(int row)
{
    // Called only for its range check, which must come before removeAt.
    line(row);
    lines_.removeAt(row);
    for (int i = 0; i < lines_.size(); ++i)
        lines_[i].rb = i + 1;
    total_ = cash_ = sumOfValues(lines_);
}

void Receipt::leaveCash(Decimal cash)
{
    cash_ = cash;
    // With a total of 1000, cash of 600 proposes cheques of 400. Cash of 1200 proposes 0, and the
    // surplus shows up as change once the card box is left.
    cheques_ = atLeastZero(total_ - cash_);
}

void Receipt::leaveCheques(Decimal cheques)
{
    cheques_ = cheques;
    card_ = atLeastZero(total_ - (cash_ + cheques_));
}

void Receipt::leaveCard(Decimal card)
{
    card_ = card;
    // Not held at 0: payments that fall short of the total give a negative change.
    change_ = cash_ + cheques_ + card_ - total_;
}

QString Receipt::problem() const
{
    if (lines_.isEmpty())
        return QStringLiteral("Racun nema nijednu stavku");
    if (cash_.sign() < 0 || cheques_.sign() < 0 || card_.sign() < 0)
        return QStringLiteral("Iznos placanja ne moze biti negativan");
    // With this limit the change can't exceed the cash handed over.
    if (cheques_ + card_ > total_)
        return QStringLiteral("Cekovi i kartica zajedno ne mogu biti veci od iznosa racuna");
    // The devices' files are in Windows-1250: a letter outside it would come out as "?".
    const exchange::CodePage page = exchange::CodePage::windows1250();
    // The article number is tested as well as the name, and the first line that fails is the one
    // reported.
    for (const ReceiptLine &l : lines_)
        if (!page.holds(l.naziv) || !page.holds(l.sifrob))
            return QStringLiteral("Naziv artikla %1 (%2) ima slova koja uredjaj ne moze da ispise; ispravite ga")
                .arg(l.sifrob.trimmed(), l.naziv.trimmed());
    return {};
}

}  // namespace lagerko
