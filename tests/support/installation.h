#pragma once

#include "testdb.h"

#include <QString>

#include <memory>

namespace testsupport {

// A fresh installation of the trade program in a temporary folder:
//   start/firma.ini     settings (working folder radna, search path baze, finance folder fin)
//   start/radna/        the workstation's working folder
//   start/baze/korvan.sqlite, start/fin/  (SQLite), or two new PostgreSQL databases
// Databases start empty; the program creates their tables.
class Installation {
public:
    explicit Installation(data::Driver driver);
    ~Installation();

    data::Driver driver() const { return driver_; }
    QString startFolder() const;
    QString workFolder() const;
    // Writes a second working folder and a firma.ini for it in another start folder.
    QString addWorkstation(const QString &name) const;
    // Extra lines appended to firma.ini (before the [baza] section).
    void writeSettings(const QString &extraTopLines = {}) const;

private:
    data::Driver driver_;
    QTemporaryDir dir_;
    std::unique_ptr<TestDatabase> korvan_, fin_;
    QString settingsText(const QString &workFolder, const QString &extra) const;
};

}  // namespace testsupport
