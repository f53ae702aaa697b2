#include "lagerko/proc/tillcommand.h"

#include "common/app/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace lagerko {

bool copyTillCommand(Session &s, const QString &commandFile)
{
    const QString title = QStringLiteral("Upozorenje");
    const QString commands = s.settings.folder(s.settings.komandeFolder);
    QFile in(app::findFile(commands, commandFile));
    if (!in.open(QIODevice::ReadOnly)) {
        s.ui().message(title, QStringLiteral("Ne postoji komandni fajl %1")
                                  .arg(QDir::toNativeSeparators(QDir(commands).filePath(commandFile))));
        return false;
    }
    const QString tillFolder = s.settings.folder(s.settings.kasaFolder);
    if (!QFileInfo(tillFolder).isDir()) {
        s.ui().message(title, QStringLiteral("Folder kase %1 nije dostupan").arg(QDir::toNativeSeparators(tillFolder)));
        return false;
    }

    // QSaveFile writes a temporary file beside mainin.dat and renames it over
    // (over the one the till has, whatever the case of its name).
    const QString input = app::findFile(tillFolder, QStringLiteral("mainin.dat"));
    QSaveFile out(input.isEmpty() ? QDir(tillFolder).filePath(QStringLiteral("mainin.dat")) : input);
    bool written = out.open(QIODevice::WriteOnly);
    while (written && !in.atEnd()) {
        const QByteArray chunk = in.read(64 * 1024);
        written = in.error() == QFileDevice::NoError && out.write(chunk) == chunk.size();
    }
    if (!written || !out.commit()) {
        const QString why = in.error() != QFileDevice::NoError ? in.errorString() : out.errorString();
        out.cancelWriting();
        s.ui().message(title, QStringLiteral("Komanda nije predata kasi: %1").arg(why));
        return false;
    }
    return true;
}

}  // namespace lagerko
