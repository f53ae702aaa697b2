#pragma once

#include <QHash>
#include <QSet>
#include <QString>

namespace app {

// The names in one folder, read once, for many look-ups that findFile()
// would each make with a listing of its own: the exact name first, else the
// first entry whose name differs only in case.
class FolderIndex {
public:
    explicit FolderIndex(const QString &folder);
    // The entry's path; empty when there is none.
    QString find(const QString &name) const;

private:
    QString folder_;
    QSet<QString> names_;
    QHash<QString, QString> folded_;  // case-folded name: the first entry with it
};

}  // namespace app
