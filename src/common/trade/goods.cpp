/*
 * Reads one article from roba by its code, through a single table that pairs each Artikal member
 * with its field and that other code can use as well.
 */
#include "common/trade/goods.h"

#include "common/trade/lookup.h"

namespace trade {

const data::FieldMap<Artikal> &articleFields()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const data::FieldMap<Artikal> fields{
        {QStringLiteral("sifrob"), &Artikal::sifrob},     {QStringLiteral("naziv"), &Artikal::naziv},
        {QStringLiteral("katbroj"), &Artikal::katbroj},   {QStringLiteral("jm"), &Artikal::jm},
        {QStringLiteral("tarifa"), &Artikal::tarifa},     {QStringLiteral("minkol"), &Artikal::minkol, 2},
        {QStringLiteral("optkol"), &Artikal::optkol, 2},  {QStringLiteral("grupa"), &Artikal::grupa},
        {QStringLiteral("proizvod"), &Artikal::proizvod}, {QStringLiteral("rabat"), &Artikal::rabat, 2},
        {QStringLiteral("nap1"), &Artikal::nap1},         {QStringLiteral("nap2"), &Artikal::nap2},
        {QStringLiteral("nap3"), &Artikal::nap3},         {QStringLiteral("cenovnik"), &Artikal::cenovnik},
        {QStringLiteral("ambkol"), &Artikal::ambkol, 2},
    };
    return fields;
}

data::Found<Artikal> findArticle(const data::Database &db, const QString &sifrob)
{
    // A blank code is refused without a query; where several rows share a code, the first in the
    // order of sifrob is taken.
    return findByCode(db, articleFields(), QStringLiteral("roba"), QStringLiteral("sifrob"), u"sifrob", sifrob,
                      QStringLiteral("Zao mi je ali takva roba ne postoji"));
}

}  // namespace trade
