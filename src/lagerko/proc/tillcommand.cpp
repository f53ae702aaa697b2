/*
 * Takes the command file and the till folder from the session's settings and leaves checking and
 * writing to the exchange functions. Problems travel as text, empty meaning success;
 * copyTillCommand turns that text into a message and a bool. The check and the handover share
 * commandPath, so both look at the same file.
 */
#include "lagerko/proc/tillcommand.h"

#include "common/appcore/paths.h"
#include "common/exchange/tillfiles.h"

#include <QDir>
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
    return exchange::tillCommandMissing(commandPath(s, commandFile), s.settings.folder(s.settings.kasaFolder));
}

QString handTillCommand(Session &s, const QString &commandFile)
{
    // Over the till's own mainin.dat, whatever the case of its name.
    const QString tillFolder = s.settings.folder(s.settings.kasaFolder);
    // The name as found is passed on, say MAININ.DAT, since on a case-sensitive file system the
    // lower-case name would be a second file.
    const QString input = app::findFile(tillFolder, QStringLiteral("mainin.dat"));
    return exchange::handTillCommand(commandPath(s, commandFile), tillFolder,
                                     input.isEmpty() ? QStringLiteral("mainin.dat") : QFileInfo(input).fileName());
}

bool copyTillCommand(Session &s, const QString &commandFile)
{
    const QString problem = handTillCommand(s, commandFile);
    if (!problem.isEmpty())
        s.ui().message(QStringLiteral("Upozorenje"), problem);
    return problem.isEmpty();
}

}  // namespace lagerko
