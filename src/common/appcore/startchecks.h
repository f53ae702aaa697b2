#pragma once

#include "common/data/database.h"

#include <QLockFile>
#include <QString>

#include <memory>

namespace app {

// The start-up checks both programs make before the login. Each throws
// StartError with a message for the user.

// Takes the working folder `folder` for this running copy through the lock
// file `lockName` in it. A copy that runs holds its scratch database
// `scratchFile` for as long as it runs. A lock file that no running copy
// holds (empty or unreadable, left by a copy that was killed or that ran on
// another machine) is taken over; while a copy runs, every other is refused.
std::unique_ptr<QLockFile> lockWorkFolder(const QString &folder, const QString &lockName, const QString &scratchFile);

// Opens a database that several workstations share and creates what its
// schema lacks. A database this copy could read but not write is refused
// here, by its name, instead of at the first save: a file marked read-only,
// or a database that refuses a write.
std::unique_ptr<data::Database> openShared(const data::ConnectionParams &params, const data::Schema &schema);

// The scratch database `file` of this copy alone, with the compiled-in
// schema `schema`: opened keeping its rows, or erased (with its journal) and
// created anew and empty.
std::unique_ptr<data::Database> openScratch(const QString &file, const QString &schema);
std::unique_ptr<data::Database> recreateScratch(const QString &file, const QString &schema);

}  // namespace app
