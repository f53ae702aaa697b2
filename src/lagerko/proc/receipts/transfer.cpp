/*
 * Turns what the transfer's lines page holds into a committed line and moves headers and lines
 * between structs and maps of values by field name. An entry goes from its map through
 * transferEntry to transferLine, which derives the margin and VAT and rounds to the stored
 * decimals. Three field maps decide which fields the form can see or change.
 */
#include "lagerko/proc/receipts/transfer.h"

#include "common/data/fieldmap.h"

namespace lagerko {

std::optional<TransferLine> transferLine(const TransferEntry &e)
{
    // A code of blanks alone counts as missing.
    if (e.sifrob.trimmed().isEmpty())
        return std::nullopt;
    TransferLine l;
    l.sifrob = e.sifrob.trimmed();
    l.naziv = e.naziv.trimmed();
    l.jm = e.jm.trimmed();
    l.kolicina = e.kolicina.rounded(3);
    l.ncena = e.ncena.rounded(5);
    // Margin and VAT are worked out from the entered prices, not from the rounded fields of the
    // line: an ncena of 12.3456789 is stored as 12.34568, but the margin still uses 12.3456789.
    LinePrices p;
    p.ncena = e.ncena;
    p.pcena = e.pcena;
    l.marza = committedMargin(p).rounded(2);
    l.pcena = e.pcena.rounded(5);
    l.tarifa = e.tarifa.trimmed();
    l.stopa = e.stopa.rounded(2);
    l.porez = trade::vatContained(e.ncena, e.stopa).rounded(2);
    return l;
}

namespace {

// euro, ui, zakljucan and knjizen are left out, so the form neither shows them nor overwrites
// them.
const data::FieldMap<TransferHeader> kHeader{
    {QStringLiteral("magacin"), &TransferHeader::magacin}, {QStringLiteral("brdok"), &TransferHeader::brdok},
    {QStringLiteral("magacinz"), &TransferHeader::magacinz}, {QStringLiteral("datum"), &TransferHeader::datum},
    {QStringLiteral("valuta"), &TransferHeader::valuta},   {QStringLiteral("datrac"), &TransferHeader::datrac},
    {QStringLiteral("kupdob"), &TransferHeader::kupdob},   {QStringLiteral("nazdob"), &TransferHeader::nazdob},
    {QStringLiteral("brdoki"), &TransferHeader::brdoki},   {QStringLiteral("zavisni"), &TransferHeader::zavisni},
};

const data::FieldMap<TransferLine> kLine{
    {QStringLiteral("rb"), &TransferLine::rb},          {QStringLiteral("sifrob"), &TransferLine::sifrob},
    {QStringLiteral("naziv"), &TransferLine::naziv},    {QStringLiteral("jm"), &TransferLine::jm},
    {QStringLiteral("kolicina"), &TransferLine::kolicina}, {QStringLiteral("ncena"), &TransferLine::ncena},
    {QStringLiteral("marza"), &TransferLine::marza},    {QStringLiteral("pcena"), &TransferLine::pcena},
    {QStringLiteral("tarifa"), &TransferLine::tarifa},  {QStringLiteral("stopa"), &TransferLine::stopa},
    {QStringLiteral("porez"), &TransferLine::porez},
};

// rb, marza and porez are not read from the form: transferLine computes the last two and leaves rb
// at 0.
const data::FieldMap<TransferEntry> kEntry{
    {QStringLiteral("sifrob"), &TransferEntry::sifrob}, {QStringLiteral("naziv"), &TransferEntry::naziv},
    {QStringLiteral("jm"), &TransferEntry::jm},         {QStringLiteral("tarifa"), &TransferEntry::tarifa},
    {QStringLiteral("stopa"), &TransferEntry::stopa},   {QStringLiteral("kolicina"), &TransferEntry::kolicina},
    {QStringLiteral("ncena"), &TransferEntry::ncena},   {QStringLiteral("pcena"), &TransferEntry::pcena},
};

}  // namespace

QVariantMap transferHeaderValues(const TransferHeader &h)
{
    return kHeader.values(h);
}

void takeTransferHeader(TransferHeader &h, QVariantMap values)
{
    // the key stays as the transfer was opened
    values.remove(QStringLiteral("magacin"));
    // `values` is the function's own copy, so removing the key leaves the caller's map as it was.
    values.remove(QStringLiteral("brdok"));
    kHeader.assign(h, values);
}

QVariantMap transferLineValues(const TransferLine &l)
{
    return kLine.values(l);
}

TransferEntry transferEntry(const QVariantMap &values)
{
    TransferEntry e;
    kEntry.assign(e, values);
    return e;
}

}  // namespace lagerko
