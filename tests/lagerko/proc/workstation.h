#pragma once

#include "lagerko/proc/session.h"
#include "recordingprompts.h"
#include "testdb.h"

// Another workstation on the same trade container: its own connection,
// prompts and working folder (which, with the host, names it in claims and
// pending issues).
struct Workstation {
    RecordingPrompts ui;
    lagerko::Session s;
    Workstation(const testsupport::TestDatabase &tdb, const QString &folder)
    {
        s.korvan = tdb.connect(QStringLiteral("korvan"));
        // SQLite waits for a busy container before refusing; keep the wait short.
        if (s.korvan->driver() == data::Driver::Sqlite)
            s.korvan->exec(QStringLiteral("PRAGMA busy_timeout = 50"));
        s.settings.glavni = folder;
        s.prompts = &ui;
    }
};
