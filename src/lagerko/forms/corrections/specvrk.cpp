/*
 * Defines three period reports as arguments to PeriodReport: a name, a title, the procedure that
 * does the report, and the columns with their totals.
 */
#include "lagerko/forms/corrections/specvrk.h"

#include "lagerko/proc/corrections/issueprints.h"

using namespace Qt::StringLiterals;

namespace lagerko {
namespace {

PeriodShape baseVatValue()
{
    // Specvrk and Specrev share this shape, so a change here shows in both. Each total is paired
    // with a column field, as sosn with ncena.
    return {.columns = {{u"datum"_s, u"Datum"_s}, {u"brdok"_s, u"Broj fakture"_s}, {u"kupdob"_s, u"Sifra kom."_s},
                        {u"naziv"_s, u"Naziv komitenta"_s}, {u"ncena"_s, u"Osnovica"_s}, {u"porez"_s, u"PDV"_s},
                        {u"pvrednost"_s, u"Vrednost"_s}},
            .totals = {{u"sosn"_s, u"ncena"_s}, {u"spdv"_s, u"porez"_s}, {u"svre"_s, u"pvrednost"_s}}};
}

}  // namespace

Specvrk::Specvrk(Session &s, QWidget *parent)
    : PeriodReport(s, u"specvrk"_s, u"Specifikacija VRK"_s, specvrk, parent, baseVatValue())
{
}

// The captions give the fields their meaning in this report: ncena is the purchase value here but
// the base in baseVatValue(), and npcena holds the rabat. Every column from pvrednost on has a
// total.
Speckalo::Speckalo(Session &s, QWidget *parent)
    : PeriodReport(s, u"speckalo"_s, u"Specifikacija KALA/ISTEKA/REPREZENTACIJE"_s, speckalo, parent,
                   {.columns = {{u"datum"_s, u"Datum"_s}, {u"brdok"_s, u"Broj fakture"_s}, {u"kupdob"_s, u"Sifra kom."_s},
                                {u"naziv"_s, u"Naziv komitenta"_s}, {u"pvrednost"_s, u"Prodajna vr."_s},
                                {u"npcena"_s, u"Rabat"_s}, {u"ncena"_s, u"Nabavna vr."_s}, {u"porez"_s, u"PDV"_s},
                                {u"cenasapor"_s, u"Vrednost sa PDV"_s}},
                    .totals = {{u"sprod"_s, u"pvrednost"_s}, {u"sraz"_s, u"npcena"_s}, {u"snab"_s, u"ncena"_s},
                               {u"spdv"_s, u"porez"_s}, {u"ssapdv"_s, u"cenasapor"_s}}})
{
}

Specrev::Specrev(Session &s, QWidget *parent)
    : PeriodReport(s, u"specrev"_s, u"Specifikacija reversa"_s, specrev, parent, baseVatValue())
{
}

}  // namespace lagerko
