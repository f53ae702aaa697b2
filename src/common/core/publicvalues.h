#pragma once

#include "common/core/decimal.h"

#include <QDate>
#include <QLatin1String>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

namespace core {

// A program's public variable as a print layout reads it (a Decimal as its text).
inline QVariant publicValue(const QString &v) { return v; }
inline QVariant publicValue(const Decimal &v) { return v.toString(); }
inline QVariant publicValue(const QDate &v) { return v; }
inline QVariant publicValue(bool v) { return v; }
inline QVariant publicValue(int v) { return v; }

// A member's name as the layouts know it: a member named after a keyword
// ends in '_' (do_ is "do").
inline QString publicName(const char *member)
{
    QString name = QString::fromLatin1(member);
    if (name.endsWith(u'_'))
        name.chop(1);
    return name;
}

}  // namespace core

#define ROBNO_PUBLIC_VALUE_(type, n, init)    \
    if (name == ::core::publicName(#n))       \
        return ::core::publicValue(n);
#define ROBNO_PUBLIC_NAME_(type, n, init) out << ::core::publicName(#n);

// Defines value(name), names() and values() of a program's publics `Class`
// from their X-list `LIST`; `hidden` is the one public no layout gets.
#define ROBNO_DEFINE_PUBLICS_BY_NAME(Class, LIST, hidden)      \
    QVariant Class::value(QStringView name) const              \
    {                                                          \
        if (name == QLatin1String(hidden))                     \
            return {};                                         \
        LIST(ROBNO_PUBLIC_VALUE_)                              \
        return {};                                             \
    }                                                          \
    QStringList Class::names() const                           \
    {                                                          \
        QStringList out;                                       \
        LIST(ROBNO_PUBLIC_NAME_)                               \
        return out;                                            \
    }                                                          \
    QVariantMap Class::values() const                          \
    {                                                          \
        QVariantMap out;                                       \
        for (const QString &name : names())                    \
            if (name != QLatin1String(hidden))                 \
                out.insert(name, value(name));                 \
        return out;                                            \
    }
