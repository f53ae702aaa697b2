#include "lagerko/proc/tillcommand.h"

#include "common/appcore/paths.h"
#include "common/exchange/exchangefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace lagerko {
namespace {

QString commandPath(Session &s, const QString &commandFile)
{
    const QString folder = s.settings.folder(s.settings.komandeFolder);
    const QString found = app::findFile(folder, commandFile);
    return found.isEmpty() ? QDir(folder).filePath(commandFile) : found;
}

}  // namespace

QString tillCommandMissing(Session &s, const QString &commandFile)
{
    const QString source = commandPath(s, commandFile);
    if (!QFileInfo(source).isFile())
        return QStringLiteral("Ne postoji komandni fajl %1").arg(QDir::toNativeSeparators(source));
    const QString tillFolder = s.settings.folder(s.settings.kasaFolder);
    if (!QFileInfo(tillFolder).isDir())
        return QStringLiteral("Folder kase %1 nije dostupan").arg(QDir::toNativeSeparators(tillFolder));
    return {};
}

QString handTillCommand(Session &s, const QString &commandFile)
{
    if (QString missing = tillCommandMissing(s, commandFile); !missing.isEmpty())
        return missing;
    QFile in(commandPath(s, commandFile));
    if (!in.open(QIODevice::ReadOnly))
        return QStringLiteral("Ne postoji komandni fajl %1").arg(QDir::toNativeSeparators(in.fileName()));
    const QByteArray command = in.readAll();
    if (in.error() != QFileDevice::NoError)
        return QStringLiteral("Komanda nije predata kasi: %1").arg(in.errorString());
    try {
        // Over the till's own mainin.dat, whatever the case of its name.
        const QString tillFolder = s.settings.folder(s.settings.kasaFolder);
        const QString input = app::findFile(tillFolder, QStringLiteral("mainin.dat"));
        exchange::writeExchangeFile(tillFolder, input.isEmpty() ? QStringLiteral("mainin.dat") : QFileInfo(input).fileName(),
                                    command);
    } catch (const core::AppError &e) {
        return QStringLiteral("Komanda nije predata kasi: %1").arg(e.message());
    }
    return {};
}

bool copyTillCommand(Session &s, const QString &commandFile)
{
    const QString problem = handTillCommand(s, commandFile);
    if (!problem.isEmpty())
        s.ui().message(QStringLiteral("Upozorenje"), problem);
    return problem.isEmpty();
}

}  // namespace lagerko
