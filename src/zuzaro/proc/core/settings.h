#pragma once

#include "common/appcore/installsettings.h"

namespace zuzaro {

// The workshop's settings `firma`: firma.ini in its start folder
// (app::InstallSettings: glavni, opcioni, [baza] driver, host, port, user,
// cekanje). Nothing in the program writes it. A folder names the same folder
// with or without a final separator.
//
//   glavni  = C:\servis\radna1     working folder of this workstation (its scratch tables)
//   opcioni = ..\baze              search path for zuzaro.sqlite, folders joined by ';'
//   fiskal  = C:\efiskal\          the e-fiscal folder (m.fisput, trimmed)
//   robno   = C:\robno\baze        the trade program's folder: korvan.sqlite
//   [razmena]                      folders of the outside programs
//   fiskalp = \\kasa1\dp35         the DP-35 fiscal printer's folder (no default)
//   kasa    = C:\kolmar            the till program's folder (mainin.dat, receipt files)
//   komande = D:\zuzaro            the till's prepared cmd1.txt and cmd2.txt
//   drajver = C:\dorsanik\exch\lnk\to_fp   the fiscal printer driver's exchange folder
//   pauza1  = 6000                 milliseconds before the till's first command
//   pauza2  = 3000                 milliseconds after each command
//   [baza]
//   korvan  = korvan               postgres database of the trade container
//   zuzaro  = zuzaro               postgres database of the service container
//   odsutnost = 60                 minutes after which a workstation not seen
//                                  running counts as gone (its document claims end)
//
// The database password comes from ZUZARO_DB_PASSWORD or the PostgreSQL
// password file (.pgpass).
struct Settings : app::InstallSettings {
    QString fiskal;  // trimmed, as typed
    QString robno;   // the trade folder, resolved
    QString korvanDb, zuzaroDb;
    int absentMinutes = 60;  // odsutnost
    // The exchange folders as written; folder() resolves them.
    QString fiskalpFolder, kasaFolder, komandeFolder, drajverFolder;
    int tillPauseMs = 6000, commandPauseMs = 3000;

    // Throws StartError with a message for the user.
    static Settings read(const QString &startFolder);

    // The e-fiscal folder resolved (empty when none is set), so that a file
    // lands in it whether or not the setting ends in a separator.
    QString fiskalFolder() const;
    data::ConnectionParams korvanConnection() const;
    data::ConnectionParams zuzaroConnection() const;
};

using app::StartError;

}  // namespace zuzaro
