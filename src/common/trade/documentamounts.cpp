/*
 * Adds up invoice lines by VAT class and moves the resulting amounts to and from the document
 * header. The builder collects exact and rounded sums side by side, because the way of rounding is
 * chosen only when result is called. One field map serves both columns and stored, so the column
 * names agree in both directions.
 */
#include "common/trade/documentamounts.h"

#include "common/data/fieldmap.h"
#include "common/trade/invoicelines.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace trade {
namespace {

constexpr int kScale = linescale::amount;

const data::FieldMap<DocumentAmounts> kAmounts{
    {QStringLiteral("pvred"), &DocumentAmounts::iznos, kScale},    {QStringLiteral("osnovica"), &DocumentAmounts::osnovica, kScale},
    {QStringLiteral("porez"), &DocumentAmounts::porez, kScale},    {QStringLiteral("osn8"), &DocumentAmounts::osn8, kScale},
    {QStringLiteral("pdv8"), &DocumentAmounts::pdv8, kScale},      {QStringLiteral("osn18"), &DocumentAmounts::osn18, kScale},
    {QStringLiteral("pdv18"), &DocumentAmounts::pdv18, kScale},
};

}  // namespace

void DocumentAmountsBuilder::add(Decimal net, Decimal stopa)
{
    const Decimal vat = net * stopa / Decimal(100);
    net_ += net;
    vat_ += vat;
    const Decimal netRounded = net.rounded(kScale), vatRounded = vat.rounded(kScale);
    netRounded_ += netRounded;
    vatRounded_ += vatRounded;
    // A rate in neither class counts in the totals but in no class sum.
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
    // At two decimals, two lines of 1.004 give 2.00 rounded one by one, but 2.01 from their exact
    // sum of 2.008.
    a.osnovica = perLine ? netRounded_ : net_.rounded(kScale);
    a.porez = !vat ? Decimal() : perLine ? vatRounded_ : vat_.rounded(kScale);
    a.iznos = perLine || !vat ? a.osnovica + a.porez : (net_ + vat_).rounded(kScale);
    a.osn8 = osn8_;
    a.pdv8 = pdv8_;
    a.osn18 = osn18_;
    a.pdv18 = pdv18_;
    return a;
}

QVariantMap DocumentAmounts::columns(QVariantMap values) const
{
    QVariantMap amounts = kAmounts.bound(*this);
    // pvred is left to the caller; iznosi = 1 marks the amounts as present, and stored returns
    // nothing without that mark, so a header of zeros differs from one never computed.
    amounts.remove(QStringLiteral("pvred"));
    amounts.insert(QStringLiteral("iznosi"), 1);
    values.insert(amounts);
    return values;
}

std::optional<DocumentAmounts> DocumentAmounts::stored(const QSqlQuery &q)
{
    const QSqlRecord r = q.record();
    if (r.indexOf(QStringLiteral("iznosi")) < 0 || q.value(QStringLiteral("iznosi")).toInt() != 1)
        return std::nullopt;
    return kAmounts.read(q);
}

}  // namespace trade
