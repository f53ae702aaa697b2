#pragma once

#include <QHash>
#include <QString>

namespace app {

// A settings file as the installation writes it: "key=value" lines,
// "[section]" lines, comment lines beginning with ';' or '#'. Values are
// taken as written (Windows paths with backslashes, ';' between folders);
// only the blanks after '=' are dropped. Keys are read without regard to
// case; a key of a section is "section/key".
class IniFile {
public:
    // Throws StartError when the file cannot be read.
    static IniFile read(const QString &path);

    QString value(const QString &key, const QString &fallback = {}) const;
    QString value(const QString &key, int fallback) const;
    // A folder: blanks around it dropped, backslashes read as separators.
    QString folder(const QString &key, const QString &fallback = {}) const;

private:
    QHash<QString, QString> values_;
};

}  // namespace app
