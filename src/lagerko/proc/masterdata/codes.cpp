/*
 * Keeps one list of the tables that have a code family and finds an entry by table name.
 * findCodeFamily answers null for an unknown table, while codeFamily throws, so it suits callers
 * that need an entry. What both return points into a static list that is not changed once built,
 * so it can be kept.
 */
#include "lagerko/proc/masterdata/codes.h"

#include "common/core/apperror.h"

namespace lagerko {
namespace {

using Order = CodeFamily::Order;

CodeFamily family(const char *table, const char *field, int width, int maxWidth, bool typed,
                  Order order = Order::AsText)
{
    // The order comes before `typed` in the structure, but last among the parameters, where it can
    // have a default.
    return {QString::fromLatin1(table), QString::fromLatin1(field), width, maxWidth, order, typed};
}

const QList<CodeFamily> &families()
{
    static const QList<CodeFamily> all{
        family("grupa", "grupa", 4, 4, true),
        family("proizvod", "sifra", 6, 6, true),
        family("textpla", "textpla", 2, 2, false),
        family("napomena", "sifra", 6, 6, false),
        family("textpor", "textpor", 2, 2, false),
        family("tarife", "sifra", 2, 2, false),
        family("banke", "banka", 4, 4, true),
        family("vozila", "vozilo", 6, 6, false),
        // Numeric codes: the number itself, as many digits as the field holds.
        family("vrstezav", "sifra", 1, 6, false),
        family("grupe", "grupa", 1, 2, true),
        data::partnerCodes(),
    };
    return all;
}

}  // namespace

const CodeFamily *findCodeFamily(QStringView table)
{
    // Names are compared exactly, letter case included; grupa and grupe are two different
    // families.
    for (const CodeFamily &f : families())
        if (f.table == table)
            return &f;
    return nullptr;
}

const CodeFamily &codeFamily(QStringView table)
{
    if (const CodeFamily *f = findCodeFamily(table))
        return *f;
    throw core::AppError(QStringLiteral("Tabela %1 nema predlog sifre").arg(table));
}

}  // namespace lagerko
