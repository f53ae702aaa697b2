#pragma once

#include <QString>
#include <QStringView>

namespace exchange {

// A plain file name for a file handed to an outside program: ASCII letters,
// digits, "_", "-" and "." only, at most 64 characters, not starting with a
// dot and not a reserved device name, so it can name no other folder.
bool isSafeFileName(QStringView name);
// A character such a name may hold.
bool isSafeFileNameCharacter(QChar c);

// The file `name` in `folder`; throws core::AppError when the name is not safe.
QString exchangePath(const QString &folder, const QString &name);

}  // namespace exchange
