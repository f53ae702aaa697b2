#pragma once

#include "../proc/recordingprompts.h"
#include "formhelpers.h"
#include "installation.h"
#include "common/appcore/passwords.h"
#include "lagerko/proc/startup.h"

namespace formtesting {

// A fresh installation with its data open, answering through RecordingPrompts.
struct Workstation {
    testsupport::Installation inst;
    RecordingPrompts prompts;
    lagerko::Session s;
    explicit Workstation(data::Driver d) : inst(d)
    {
        lagerko::startData(s, inst.startFolder());
        s.prompts = &prompts;
    }
    ~Workstation() { lagerko::closeData(s); }
    void addUser(const QString &sifra, const QString &korisnik, const QString &password, int prio)
    {
        s.korvan->exec(QStringLiteral("INSERT INTO radnici (sifra, ime, korisnik, lozinka, prio) VALUES (?, ?, ?, ?, ?)"),
                       {sifra, QStringLiteral("IME ") + sifra, korisnik, app::hashPassword(password), prio});
    }
    QString value(const QString &sql, const QVariantList &binds = {}) const
    {
        return s.korvan->scalar(sql, binds).toString();
    }
};

}  // namespace formtesting
