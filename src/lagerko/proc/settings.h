#pragma once

#include "common/appcore/starterror.h"
#include "common/data/database.h"

#include <QString>
#include <QStringList>

namespace lagerko {

// The installation's settings `firma`: an INI file firma.ini in the start
// folder. Nothing in the program writes it. Folders are written as on the
// workstations, with backslashes (slashes do as well), and name the same
// folders on every platform; files are found whatever the case of their names.
//
//   glavni  = C:\robno\radna1             working folder of this workstation
//   opcioni = ..\baze;D:\arhiva           search path, folders joined by ';'
// Relative folders resolve against the working folder (glavni itself
// against the start folder), each to its real form.
//   finans  = C:\fin                      finance folder (holds FIN)
//   slike   = ..\slike\                   article pictures (ends with a separator)
//   slikeo  = ..\slike\o\                 numbered extra pictures
//   [baza]
//   driver  = sqlite | postgres           sqlite: korvan.sqlite on the search path
//   host, port, user                      postgres server
//   korvan  = korvan                      postgres database of the trade container
//   fin     = fin                         postgres database of the finance program
//   cekanje = 2                           seconds a lock held elsewhere is waited for
//                                         before "Neko je zakljucao slog" (0: the engine's default)
//   odsutnost = 60                        minutes after which a workstation not seen
//                                         running counts as gone: its claims end and
//                                         its open entries' stock comes back
//   [razmena]                             exchange folders of outside programs
//   fiskal  = dorsanik\exch\lnk\to_fp     fiscal printer driver (on its machine)
//   fiskallokal = dorsanik\exch\lnk\to_fp the same folder on this workstation's drive
//   kasa    = kolmar                      till program
//   komande = korvan                      prepared command files of the till
//   izvoz   = vorn                        spreadsheet exports
//
// The database password is never in the file: it comes from the environment
// variable LAGERKO_DB_PASSWORD or the PostgreSQL password file (.pgpass).
struct Settings {
    QString startFolder;
    QString opcioni, glavni, finans, slike, slikeo;  // as read (finans untrimmed)
    QStringList searchPath;                          // opcioni split into folders

    data::Driver driver = data::Driver::Sqlite;
    QString host, user, korvanDb, finDb;
    int port = 5432;
    int lockWaitMs = 0;       // cekanje
    int absentMinutes = 60;   // odsutnost

    QString fiskalFolder, fiskalLokalFolder, kasaFolder, komandeFolder, izvozFolder;

    // Throws StartError with a message for the user.
    static Settings read(const QString &startFolder);

    // A file named without a folder: first the working folder, then the
    // search path in order, whatever the case of its name; empty when it is
    // nowhere.
    QString locate(const QString &fileName) const;
    // The folders locate() looks in, in its order.
    QStringList locateFolders() const;
    // The connections of the trade container and the finance database.
    data::ConnectionParams korvanConnection() const;
    data::ConnectionParams finConnection() const;
    // A folder setting resolved against the working folder, to its real form.
    QString folder(const QString &setting) const;
};

using app::StartError;

}  // namespace lagerko
