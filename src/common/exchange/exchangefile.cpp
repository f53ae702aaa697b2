/*
 * Puts finished bytes into the exchange folder under their final name in one step, by writing a
 * temporary file beside the target and renaming it. Replace overwrites an older file, Keep yields
 * to it.
 */
#include "common/exchange/exchangefile.h"

#include "common/core/apperror.h"
#include "common/exchange/filenames.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

namespace exchange {

bool writeExchangeFile(const QString &folder, const QString &name, const QByteArray &bytes, Existing existing)
{
    const QString target = exchangePath(folder, name);
    const auto failed = [&](const QString &why) {
        return core::AppError(QStringLiteral("Datoteka %1 se ne moze upisati: %2").arg(QDir::toNativeSeparators(target), why));
    };
    if (!QFileInfo(folder).isDir())
        throw failed(QStringLiteral("folder nije dostupan"));

    if (existing == Existing::Replace) {
        // Until commit succeeds the old file stays untouched, whichever part of the condition
        // fails.
        QSaveFile out(target);
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
            throw failed(out.errorString());
        return true;
    }

    if (QFileInfo::exists(target))
        return false;
    // The rename refuses to replace a file, so a file that came meanwhile stays.
    QTemporaryFile out(target + QStringLiteral(".XXXXXX"));
    if (!out.open() || out.write(bytes) != bytes.size() || !out.flush())
        throw failed(out.errorString());
    if (out.rename(target)) {
        // The object follows the file to its new name and would otherwise delete it when
        // destroyed.
        out.setAutoRemove(false);
        return true;
    }
    // Tells a target that appeared since the first check, which is no error, from a rename that
    // really failed.
    if (QFileInfo::exists(target))
        return false;
    throw failed(out.errorString());
}

}  // namespace exchange
