/*
 * Does the arithmetic of the costing header's class boxes. Leaving a base box fills in its VAT
 * box, then the invoice amount and the dependent costs are summed from the boxes again. The
 * numeric ClassBox value is the index into both the amounts and the column names, so the two share
 * one order.
 */
#include "lagerko/proc/receipts/costingheader.h"

namespace lagerko {
namespace {

struct VatProposal {
    ClassBox base, vat;
    int percent;
};

constexpr VatProposal kProposals[] = {
    {ClassBox::zo5, ClassBox::zp5, 5},    {ClassBox::zo8, ClassBox::zp8, 10},   {ClassBox::zo18, ClassBox::zp18, 20},
    {ClassBox::zto18, ClassBox::ztp18, 20}, {ClassBox::io5, ClassBox::ip5, 5},  {ClassBox::io8, ClassBox::ip8, 8},
    {ClassBox::io18, ClassBox::ip18, 18}, {ClassBox::ito18, ClassBox::itp18, 18},
};

}  // namespace

QString classField(ClassBox b)
{
    // Listed in ClassBox order, as the enum value is the index; a name out of place would send an
    // amount to another column.
    static const char *const names[kClassBoxes] = {"zo0",  "zo5", "zo8", "zo18", "zp5", "zp8",  "zp18",
                                                   "zto0", "zto18", "ztp18", "io0", "io5", "io8", "io18",
                                                   "ip5",  "ip8", "ip18", "ito0", "ito18", "itp18"};
    return QString::fromLatin1(names[static_cast<int>(b)]);
}

Decimal CostingHeader::sum(std::initializer_list<ClassBox> boxes) const
{
    Decimal total;
    for (ClassBox b : boxes)
        total += amount(b);
    return total;
}

void CostingHeader::leaveClassBox(ClassBox b, Decimal value)
{
    iznosi[static_cast<int>(b)] = value;
    // Zero-rated bases and the VAT boxes match no entry, so a typed VAT stays until its base is
    // left again. Leaving zo8 with 250 puts 25 into zp8.
    for (const VatProposal &p : kProposals)
        if (p.base == b)
            iznosi[static_cast<int>(p.vat)] = value * Decimal(p.percent) / Decimal(100);
    sumClasses();
}

void CostingHeader::sumClasses()
{
    using enum ClassBox;
    dobavljac = sum({zo0, zo5, zo8, zo18, io0, io5, io8, io18});
    zavisni = sum({zto0, zto18, ito0, ito18});
}

Decimal CostingHeader::pdv() const
{
    using enum ClassBox;
    return sum({zp5, zp8, zp18, ztp18, ip5, ip8, ip18, itp18});
}

}  // namespace lagerko
