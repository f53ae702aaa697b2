#pragma once

#include "common/appcore/installsettings.h"

namespace lagerko {

// The installation's settings `firma`: an INI file firma.ini in the start
// folder (app::InstallSettings: glavni, opcioni, [baza] driver, host, port,
// user, cekanje). Nothing in the program writes it.
//
//   finans  = C:\fin                      finance folder (holds FIN)
//   slike   = ..\slike\                   article pictures (ends with a separator)
//   slikeo  = ..\slike\o\                 numbered extra pictures
//   [baza]                                sqlite: korvan.sqlite on the search path
//   korvan  = korvan                      postgres database of the trade container
//   fin     = fin                         postgres database of the finance program
//   odsutnost = 60                        minutes after which a workstation not seen
//                                         running counts as gone: its claims end and
//                                         its open entries' stock comes back
//   [razmena]                             exchange folders of outside programs
//   fiskal  = dorsanik\exch\lnk\to_fp     fiscal printer driver (on its machine)
//   fiskallokal = dorsanik\exch\lnk\to_fp the same folder on this workstation's drive
//   kasa    = kolmar                      till program
//   komande = korvan                      prepared command files of the till
//   izvoz   = vorn                        spreadsheet exports
//   fakture = fakture                     the invoice book's spreadsheet
//   paragon = paragon.exe                 the paragon program (a file; relative: in the working folder)
//   pivara  = c:\pivara\                  the per-manufacturer sales export
//   php     = c:\progra~1\php\php.exe      the order script's interpreter (a file)
//   skripte = c:\progra~1\php\radi\       the order script's folder (holds skini.php)
//   [sestre]                              the sister firms' databases, read only
//   deljeno = \\server\sestre              the share that holds them (none: not reachable)
//   cro     = korvancro                   folder of each sister firm on it,
//   bih     = korvanbih
//   godina  = 2007                        and the year's folder in it, holding korvan.sqlite
//
// The database password comes from the environment variable
// LAGERKO_DB_PASSWORD or the PostgreSQL password file (.pgpass).
struct Settings : app::InstallSettings {
    QString finans, slike, slikeo;  // as read (finans untrimmed)
    QString korvanDb, finDb;
    int absentMinutes = 60;  // odsutnost

    QString fiskalFolder, fiskalLokalFolder, kasaFolder, komandeFolder, izvozFolder, faktureFolder;
    QString paragonProgram, pivaraFolder, phpProgram, skripteFolder;  // as read
    QString sestreDeljeno, sestraCro, sestraBih, sestreGodina;  // as read, trimmed

    // Throws StartError with a message for the user.
    static Settings read(const QString &startFolder);

    // The connections of the trade container and the finance database.
    data::ConnectionParams korvanConnection() const;
    data::ConnectionParams finConnection() const;
};

using app::StartError;

}  // namespace lagerko
