#pragma once

#include <QByteArray>
#include <QString>

namespace exchange {

// What happens to a file of the same name that is already in the folder.
enum class Existing { Replace, Keep };

// Writes `bytes` as the file `name` in `folder` for an outside program: the
// bytes go into a temporary file in that folder, which is then renamed, so a
// reader sees either no file, the old one or the whole new one.
// With Existing::Keep a file already there is left untouched and the result is
// false; the check and the rename are one step, so two writers never both win.
// Throws core::AppError for an unsafe name or a folder that cannot take the file.
bool writeExchangeFile(const QString &folder, const QString &name, const QByteArray &bytes,
                       Existing existing = Existing::Replace);

}  // namespace exchange
