#pragma once

#include "common/appcore/inifile.h"
#include "common/appcore/starterror.h"
#include "common/data/database.h"

#include <QString>
#include <QStringList>

namespace app {

// What both programs' settings file firma.ini in the start folder holds:
// the working folder, the search path and the database server. Folders are
// written as on the workstations, with backslashes (slashes do as well),
// with or without a final separator; files are found whatever the case of
// their names.
//
//   glavni  = C:\robno\radna1             working folder of this workstation
//   opcioni = ..\baze;D:\arhiva           search path, folders joined by ';'
// Relative folders resolve against the working folder (glavni itself
// against the start folder), each to its real form.
//   [baza]
//   driver  = sqlite | postgres
//   host, port, user                      postgres server
//   cekanje = 2                           seconds a lock held elsewhere is waited for
//                                         before "Neko je zakljucao slog" (0: the engine's default)
//
// A database password is never in the file: it comes from an environment
// variable or the PostgreSQL password file (.pgpass).
struct InstallSettings {
    QString startFolder;
    QString opcioni, glavni;  // opcioni as read
    QStringList searchPath;   // opcioni split into folders

    data::Driver driver = data::Driver::Sqlite;
    QString host, user;
    int port = 5432;
    int lockWaitMs = 0;  // cekanje

    // firma.ini of the start folder. Throws StartError with a message for the user.
    static IniFile readFile(const QString &startFolder);
    // Takes the shared keys from `ini`; throws StartError when they are wrong.
    void readFrom(const IniFile &ini, const QString &startFolder);

    // A file named without a folder: first the working folder, then the
    // search path in order, whatever the case of its name; empty when it is
    // nowhere.
    QString locate(const QString &fileName) const;
    // The folders locate() looks in, in its order.
    QStringList locateFolders() const;
    // A folder setting resolved against the working folder, to its real form.
    QString folder(const QString &setting) const;
    // The server's database `name`, its password from `passwordVariable`
    // (empty: libpq reads .pgpass).
    data::ConnectionParams serverConnection(const QString &name, const char *passwordVariable) const;
};

}  // namespace app
