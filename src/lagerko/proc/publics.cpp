#include "lagerko/proc/publics.h"

#include <QStringList>

namespace lagerko {
namespace {

QVariant toVariant(const QString &v) { return v; }
QVariant toVariant(const Decimal &v) { return v.toString(); }
QVariant toVariant(const QDate &v) { return v; }
QVariant toVariant(bool v) { return v; }
QVariant toVariant(int v) { return v; }

}  // namespace

QVariant Publics::value(QStringView name) const
{
    if (name == u"mpassword")  // a password hash is nothing for a layout
        return {};
#define LAGERKO_PUBLIC_VALUE(type, n, init) \
    if (name == u## #n)                     \
        return toVariant(n);
    LAGERKO_PUBLICS(LAGERKO_PUBLIC_VALUE)
#undef LAGERKO_PUBLIC_VALUE
    return {};
}

QStringList Publics::names() const
{
    QStringList out;
#define LAGERKO_PUBLIC_NAME(type, n, init) out << QStringLiteral(#n);
    LAGERKO_PUBLICS(LAGERKO_PUBLIC_NAME)
#undef LAGERKO_PUBLIC_NAME
    return out;
}

QVariantMap Publics::values() const
{
    QVariantMap out;
    for (const QString &name : names())
        if (name != u"mpassword")
            out.insert(name, value(name));
    return out;
}

}  // namespace lagerko
