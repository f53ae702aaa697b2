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

}  // namespace lagerko
