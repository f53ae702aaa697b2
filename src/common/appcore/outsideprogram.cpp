/*
 * Runs another program to its end and turns the result into a text for the user. runProgram
 * reports every failure through ProgramRun::Outcome, and programRunMessage then decides which of
 * these outcomes are worth a message.
 */
#include "common/appcore/outsideprogram.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace app {

ProgramRun runProgram(const QString &path, const QStringList &arguments, const QString &workFolder)
{
    ProgramRun run;
    const QFileInfo file(path);
    // A relative path is reported as Missing even if such a file exists, and so is a folder.
    if (!file.isAbsolute() || !file.isFile()) {
        run.outcome = ProgramRun::Outcome::Missing;
        return run;
    }
    QProcess p;
    p.setProgram(file.absoluteFilePath());
    p.setArguments(arguments);
    p.setWorkingDirectory(workFolder);
    // What the program prints goes to this process's own output instead of being collected in the
    // QProcess.
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start();
    // -1 means no time limit, here and in waitForFinished, so the calling thread is blocked for
    // the whole run.
    if (!p.waitForStarted(-1)) {
        run.outcome = ProgramRun::Outcome::NotStarted;
        run.error = p.errorString();
        return run;
    }
    p.waitForFinished(-1);
    // Tested before the exit code is read, since that code has a meaning only after a normal exit.
    if (p.exitStatus() == QProcess::CrashExit) {
        run.outcome = ProgramRun::Outcome::Crashed;
        run.error = p.errorString();
        return run;
    }
    run.outcome = ProgramRun::Outcome::Ended;
    run.exitCode = p.exitCode();
    return run;
}

QString programRunMessage(const ProgramRun &run, const QString &what, const QString &path, bool judgeExitCode)
{
    const QString shown = QDir::toNativeSeparators(path);
    switch (run.outcome) {
    case ProgramRun::Outcome::Missing:
        return QStringLiteral("%1 %2 ne postoji").arg(what, shown);
    case ProgramRun::Outcome::NotStarted:
        return QStringLiteral("%1 %2 nije pokrenut: %3").arg(what, shown, run.error);
    case ProgramRun::Outcome::Crashed:
        // When the exit code is not judged, a crash is passed over silently too; a program that is
        // missing or did not start is always reported.
        return judgeExitCode ? QStringLiteral("%1 %2 je prekinut").arg(what, shown) : QString();
    case ProgramRun::Outcome::Ended:
        return judgeExitCode && run.exitCode != 0
                   ? QStringLiteral("%1 %2 je zavrsio sa greskom (kod %3)").arg(what, shown).arg(run.exitCode)
                   : QString();
    }
    return {};
}

}  // namespace app
