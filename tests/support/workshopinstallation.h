#pragma once

#include "testdb.h"

#include <QString>

#include <memory>

namespace testsupport {

// A fresh installation of the workshop program in a temporary folder:
//   start/firma.ini           settings (working folder radna, search path baze,
//                             trade folder robno, e-fiscal folder efiskal)
//   start/radna/              the workstation's working folder
//   start/baze/zuzaro.sqlite  the service container, found on the search path
//   start/robno/korvan.sqlite the trade container
// (SQLite), or two new PostgreSQL databases. Databases start empty; the
// program creates their tables.
class WorkshopInstallation {
public:
    explicit WorkshopInstallation(data::Driver driver);
    ~WorkshopInstallation();

    data::Driver driver() const { return driver_; }
    QString startFolder() const;
    QString workFolder() const;
    QString tradeFolder() const;     // robno
    QString serviceFolder() const;   // baze
    QString fiscalFolder() const;    // efiskal
    // A connection to either container, its tables as the program left them.
    std::unique_ptr<data::Database> connectTrade() const;
    std::unique_ptr<data::Database> connectService() const;
    // Writes a second working folder and a firma.ini for it in another start folder.
    QString addWorkstation(const QString &name) const;
    // firma.ini anew: the usual top lines, or `topLines` in their place,
    // then the [baza] section on PostgreSQL.
    void writeSettings(const QString &topLines = {}) const;
    // The usual top lines of firma.ini for the working folder `workFolder`.
    QString topLines(const QString &workFolder) const;

private:
    data::Driver driver_;
    QTemporaryDir dir_;
    std::unique_ptr<TestDatabase> korvan_, zuzaro_;
    QString settingsText(const QString &topLines) const;
};

}  // namespace testsupport
