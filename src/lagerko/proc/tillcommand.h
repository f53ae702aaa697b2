#pragma once

#include "lagerko/proc/session.h"

namespace lagerko {

// Hands a command to the till program: the prepared command file (cmd3.txt
// daily fiscal report, cmd7.txt deletion of the till's articles) from the
// command folder (setting komande) replaces the till's input file mainin.dat
// in the till folder (setting kasa) in one step, so the till never reads a
// half-written file. Nothing is read back. A missing command file, a missing
// till folder or a failed write is told to the user and gives false.
bool copyTillCommand(Session &s, const QString &commandFile);

// The same without telling: what went wrong, empty when the command was handed over.
QString handTillCommand(Session &s, const QString &commandFile);

// What stops the command file from being handed over before anything is
// written (no command file, no till folder); empty when nothing does.
QString tillCommandMissing(Session &s, const QString &commandFile);

}  // namespace lagerko
