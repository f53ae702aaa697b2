/*
 * Gathers a document's amounts line by line and turns them into header columns and back. The
 * builder keeps exact sums and per-line rounded sums side by side, so the way of rounding is
 * chosen only when the result is asked for. What is written carries the flag iznosi, and reading
 * back relies on that flag.
 */
#include "lagerko/proc/sales/documentamounts.h"

#include "lagerko/proc/sales/invoicelines.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace lagerko {
namespace {

constexpr int kScale = linescale::amount;

}  // namespace

void DocumentAmountsBuilder::add(Decimal net, Decimal stopa)
{
    const Decimal vat = net * stopa / Decimal(100);
    net_ += net;
    vat_ += vat;
    // Rounding each line can move the total: at two decimals, three lines of net 0.004 add 0.00
    // here, while net_ holds 0.012 and gives 0.01.
    const Decimal netRounded = net.rounded(kScale), vatRounded = vat.rounded(kScale);
    netRounded_ += netRounded;
    vatRounded_ += vatRounded;
    // The groups by rate take the per-line rounded values whichever rounding the result uses. A
    // rate that is neither lower nor higher counts in the totals but in no group.
    if (lowerVatRate(stopa)) {
        osn8_ += netRounded;
        pdv8_ += vatRounded;
    } else if (higherVatRate(stopa)) {
        osn18_ += netRounded;
        pdv18_ += vatRounded;
    }
}

DocumentAmounts DocumentAmountsBuilder::result(bool vat, AmountRounding rounding) const
{
    DocumentAmounts a;
    const bool perLine = rounding == AmountRounding::PerLine;
    a.osnovica = perLine ? netRounded_ : net_.rounded(kScale);
    a.porez = !vat ? Decimal() : perLine ? vatRounded_ : vat_.rounded(kScale);
    // Outside per-line rounding the total with VAT is rounded once from the exact sums, so it can
    // differ from osnovica + porez: 10.004 + 2.004 gives 12.01 at two decimals, not 12.00.
    a.iznos = perLine || !vat ? a.osnovica + a.porez : (net_ + vat_).rounded(kScale);
    a.osn8 = osn8_;
    a.pdv8 = pdv8_;
    a.osn18 = osn18_;
    a.pdv18 = pdv18_;
    return a;
}

QList<std::pair<QString, QVariant>> DocumentAmounts::columns() const
{
    // The total iznos is not among these columns; stored() takes it from pvred, which the writer
    // of the header has to set as well.
    return {{QStringLiteral("iznosi"), 1},
            {QStringLiteral("osnovica"), osnovica.toVariant(kScale)},
            {QStringLiteral("porez"), porez.toVariant(kScale)},   {QStringLiteral("osn8"), osn8.toVariant(kScale)},
            {QStringLiteral("pdv8"), pdv8.toVariant(kScale)},     {QStringLiteral("osn18"), osn18.toVariant(kScale)},
            {QStringLiteral("pdv18"), pdv18.toVariant(kScale)}};
}

std::optional<DocumentAmounts> DocumentAmounts::stored(const QSqlQuery &q)
{
    const QSqlRecord r = q.record();
    // A header without the column or with another value in it gives nothing, so its amount columns
    // are not taken for computed ones.
    if (r.indexOf(QStringLiteral("iznosi")) < 0 || q.value(QStringLiteral("iznosi")).toInt() != 1)
        return std::nullopt;
    const auto at = [&](const char *name) { return Decimal::fromVariant(q.value(QString::fromLatin1(name))).rounded(kScale); };
    DocumentAmounts a;
    a.iznos = at("pvred");
    a.osnovica = at("osnovica");
    a.porez = at("porez");
    a.osn8 = at("osn8");
    a.pdv8 = at("pdv8");
    a.osn18 = at("osn18");
    a.pdv18 = at("pdv18");
    return a;
}

}  // namespace lagerko
