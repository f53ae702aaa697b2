/*
 * Lists a folder once in the constructor and answers look-ups from memory, so entries added or
 * removed later go unnoticed. An empty or missing folder gives an empty index.
 */
#include "common/appcore/folderindex.h"

#include <QDir>

namespace app {

FolderIndex::FolderIndex(const QString &folder) : folder_(folder)
{
    const QDir dir(folder);
    if (folder.isEmpty() || !dir.exists())
        return;
    for (const QString &entry : dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
        names_.insert(entry);
        const QString key = entry.toCaseFolded();
        if (!folded_.contains(key))  // the list is in name order: the first one stays
            folded_.insert(key, entry);
    }
}

QString FolderIndex::find(const QString &name) const
{
    if (name.isEmpty())
        return {};
    if (names_.contains(name))
        return QDir(folder_).filePath(name);
    // With only Logo.BMP present, logo.bmp misses names_ but is found here, and the path returned
    // keeps the spelling on disk.
    const auto it = folded_.constFind(name.toCaseFolded());
    return it == folded_.cend() ? QString() : QDir(folder_).filePath(*it);
}

}  // namespace app
