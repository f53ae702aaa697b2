#pragma once

#include <QString>

namespace app {

// Paths as the settings give them, on every platform: Windows paths with
// backslashes (..\baze, \\server\kasa) as well as slashes, and file names
// whose case differs from the one the program asks for.

// A path of the settings in the form Qt reads everywhere: blanks around it
// dropped, backslashes read as separators.
QString settingPath(const QString &value);

// A path of the settings resolved against the folder `base` to its real
// form: absolute, without "." and "..", and with its links followed where it
// exists. A ".." above the root stays at the root, as the platforms read it.
QString resolvePath(const QString &base, const QString &value);

// The file or folder `name` in `folder`: the exact name first, else the
// first entry whose name differs only in case (file systems that tell case
// apart). Empty when there is none.
QString findFile(const QString &folder, const QString &name);

}  // namespace app
