/*
 * Reads a tariff by its code through a field map and works out the two rates that derive from
 * others. The calculations touch no database and store nothing: the summed rate of zbirnaStopa is
 * the kind of value that preracunataStopa takes.
 */
#include "lagerko/proc/masterdata/tariffs.h"

#include "lagerko/proc/masterdata/lookup.h"

namespace lagerko {
namespace {

const data::FieldMap<Tariff> kTariff{
    {QStringLiteral("sifra"), &Tariff::sifra},     {QStringLiteral("opis"), &Tariff::opis},
    {QStringLiteral("osnovni"), &Tariff::osnovni}, {QStringLiteral("prvi"), &Tariff::prvi},
    {QStringLiteral("drugi"), &Tariff::drugi},     {QStringLiteral("zbir"), &Tariff::zbir},
    {QStringLiteral("ppstopa"), &Tariff::ppstopa},
};

}  // namespace

data::Found<Tariff> findTariff(const data::Database &db, const QString &sifra)
{
    return findByCode(db, kTariff, QStringLiteral("tarife"), QStringLiteral("sifra"), u"sifra", sifra,
                      QStringLiteral("Zao mi je ali takva tarifa ne postoji"));
}

core::Decimal zbirnaStopa(core::Decimal osnovni, core::Decimal prvi, core::Decimal drugi)
{
    return osnovni + prvi + drugi;
}

core::Decimal preracunataStopa(core::Decimal zbir)
{
    // A rate of 18 gives 18 / 118 = 0.15254. Only a rate of -100 makes the base zero, and the
    // result is then zero instead of a division by zero.
    const core::Decimal base = zbir + 100;
    return base.isZero() ? core::Decimal() : (zbir / base).rounded(5);
}

}  // namespace lagerko
