/*
 * Looks up the script in its configured folder, runs the interpreter on it and turns the outcome
 * into the text to show. When no script is found it returns early, before any program is started.
 */
#include "lagerko/proc/analysis/porudzbenica.h"

#include "common/appcore/outsideprogram.h"
#include "common/appcore/paths.h"

#include <QDir>

namespace lagerko {

using namespace Qt::StringLiterals;

QString runOrderScript(const Settings &settings)
{
    const QString interpreter = settings.folder(settings.phpProgram);
    const QString script = app::findFile(settings.folder(settings.skripteFolder), u"skini.php"_s);
    if (script.isEmpty())
        return u"Skripta %1 ne postoji"_s.arg(
            QDir::toNativeSeparators(QDir(settings.folder(settings.skripteFolder)).filePath(u"skini.php"_s)));
    const app::ProgramRun run = app::runProgram(interpreter, {script}, settings.glavni);
    return app::programRunMessage(run, u"Program za skriptu"_s, interpreter, true);
}

}  // namespace lagerko
