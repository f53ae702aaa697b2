#pragma once

#include "common/appcore/starterror.h"
#include "common/data/database.h"

#include <QString>
#include <QStringList>

namespace zuzaro {

// The workshop's settings `firma`: firma.ini in its start folder.
//
//   glavni  = C:\servis\radna1     working folder of this workstation
//   opcioni = ..\baze              search path for zuzaro.sqlite, folders joined by ';'
//   fiskal  = ..\efiskal           the e-fiscal folder (m.fisput, trimmed)
//   robno   = C:\robno\baze        the trade program's folder: korvan.sqlite
//   [baza]
//   driver  = sqlite | postgres
//   host, port, user
//   korvan  = korvan               postgres database of the trade container
//   zuzaro  = zuzaro               postgres database of the service container
//   cekanje = 2                    seconds a lock held elsewhere is waited for
//
// The database password is never in the file: it comes from ZUZARO_DB_PASSWORD
// or the PostgreSQL password file (.pgpass).
struct Settings {
    QString startFolder;
    QString opcioni, glavni, fiskal, robno;
    QStringList searchPath;

    data::Driver driver = data::Driver::Sqlite;
    QString host, user, korvanDb, zuzaroDb;
    int port = 5432;
    int lockWaitMs = 0;

    // Throws StartError with a message for the user.
    static Settings read(const QString &startFolder);

    // A file named without a folder: the working folder, then the search path.
    QString locate(const QString &fileName) const;
    data::ConnectionParams korvanConnection() const;
    data::ConnectionParams zuzaroConnection() const;
};

using app::StartError;

}  // namespace zuzaro
