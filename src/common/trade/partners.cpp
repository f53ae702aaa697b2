/*
 * Reads partners from kupdob by code: one lookup fills the whole record through a field map, and
 * the name lookup is built on it, so both match a code the same way.
 */
#include "common/trade/partners.h"

#include "common/core/texts.h"
#include "common/trade/lookup.h"

namespace trade {
namespace {

// Ties each column to the member it fills, so a new member of Partner needs its pair here to be
// read.
const data::FieldMap<Partner> kPartner{
    {QStringLiteral("kupdob"), &Partner::kupdob},   {QStringLiteral("naziv"), &Partner::naziv},
    {QStringLiteral("naziv1"), &Partner::naziv1},   {QStringLiteral("adresa"), &Partner::adresa},
    {QStringLiteral("ptt"), &Partner::ptt},         {QStringLiteral("mesto"), &Partner::mesto},
    {QStringLiteral("tel1"), &Partner::tel1},       {QStringLiteral("tel2"), &Partner::tel2},
    {QStringLiteral("ziro"), &Partner::ziro},       {QStringLiteral("pib"), &Partner::pib},
    {QStringLiteral("maticni"), &Partner::maticni}, {QStringLiteral("jmbg"), &Partner::jmbg},
    {QStringLiteral("pdv"), &Partner::pdv},         {QStringLiteral("rangk"), &Partner::rangk},
    {QStringLiteral("koef"), &Partner::koef},       {QStringLiteral("stranac"), &Partner::stranac},
};

}  // namespace

data::Found<Partner> findPartner(const data::Database &db, const QString &kupdob)
{
    return findByCode(db, kPartner, QStringLiteral("kupdob"), QStringLiteral("kupdob"), u"kupdob", kupdob,
                      QStringLiteral("Zao mi je ali ne postoji takav komitent!"));
}

QString partnerName(const data::Database &db, const QString &kupdob)
{
    // A refused lookup becomes an empty name, and its message is dropped here. The cut comes
    // before the trim, so a name whose 30th character is a blank gives 29 characters or fewer.
    const data::Found<Partner> p = findPartner(db, kupdob);
    return p ? core::trimmedRight(p->naziv.left(30)) : QString();
}

}  // namespace trade
