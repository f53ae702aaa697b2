#pragma once

#include <QString>
#include <QStringList>

namespace app {

// How a run of an outside program went.
struct ProgramRun {
    enum class Outcome { Ended, Missing, NotStarted, Crashed };
    Outcome outcome = Outcome::Missing;
    int exitCode = 0;  // when it ended
    QString error{};   // why it did not start or did not end

    bool endedWell() const { return outcome == Outcome::Ended && exitCode == 0; }
};

// Runs the program `path` (a full path; never looked up along the system's
// program path) with `arguments` and no shell, in `workFolder`, and waits
// until it ends.
ProgramRun runProgram(const QString &path, const QStringList &arguments, const QString &workFolder);

// What the user is told of a run that did not end well; `what` names the
// program ("Program za paragone"). Empty for a run that ended with 0, and for
// one that ended otherwise when the exit code is not judged.
QString programRunMessage(const ProgramRun &run, const QString &what, const QString &path, bool judgeExitCode);

}  // namespace app
