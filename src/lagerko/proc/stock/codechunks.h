#pragma once

#include <QStringList>
#include <QVariantList>

#include <functional>

namespace lagerko {

// Runs `read` over `codes` a few hundred at a time (what one statement
// binds), each part with the marks "?, ?, ..." of its values for an IN list.
inline void inChunks(const QStringList &codes, const std::function<void(const QVariantList &values, const QString &marks)> &read)
{
    constexpr qsizetype kChunk = 500;
    for (qsizetype from = 0; from < codes.size(); from += kChunk) {
        const QStringList part = codes.mid(from, kChunk);
        read(QVariantList(part.cbegin(), part.cend()), QStringList(part.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
    }
}

}  // namespace lagerko
