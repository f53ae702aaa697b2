#pragma once

#include "common/core/decimal.h"

#include <QDate>
#include <QString>

namespace zuzaro {

using core::Decimal;

// The workshop's public variables (m. names without "m."), in families, with
// the initial values of a fresh start.
struct Publics {
    static QString blanks(int n) { return QString(n, u' '); }

    // user and worker
    int prio = 0;
    QString radnik = blanks(4);
    QString korisnik = blanks(20);
    // partner
    QString sifkupdob = blanks(7);
    QString nazkupdob = blanks(30);
    QString adrkupdob = blanks(30);
    QString meskupdob;
    QString telkupdob = blanks(20);
    QString zirkupdob = blanks(25);
    QString pibkupdob = blanks(15);
    QString matkupdob = blanks(15);
    // company and euro rate
    Decimal kurs;
    // article
    QString sifrob = blanks(13);
    QString nazrob;
    QString jm;
    Decimal kolicina;
    Decimal ncena;
    Decimal pcena;
    Decimal mpcena;
    // warehouse
    QString magacin = QStringLiteral("01");
    // service
    QString usluga;
    QString nazusl;
    Decimal sati;
    QString jmu = QStringLiteral("H");
    // answers
    QString oli = blanks(1);
};

}  // namespace zuzaro
