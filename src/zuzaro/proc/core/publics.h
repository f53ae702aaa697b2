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
    // partner
    QString sifkupdob = blanks(7);
    QString nazkupdob = blanks(30);
    QString adrkupdob = blanks(30);
    QString telkupdob = blanks(20);
    QString tel2kupdob = blanks(20);
    QString pibkupdob = blanks(15);
    QString matkupdob = blanks(15);
    QString meskupdob;
    QString nazkupdob1;
    QString jmbgkup;
    QString korisnik = blanks(20);
    // company and euro rate
    Decimal kurs;
    // article
    QString sifrob = blanks(13);
    Decimal kolicina;
    Decimal ncena;
    Decimal pcena;
    Decimal mpcena;
    // warehouse
    QString magacin = QStringLiteral("01");
    // vehicle
    QString vozilo = blanks(6);
    QString registra = blanks(15);
    QString sasija = blanks(20);
    QString marka = blanks(20);
    QString motor = blanks(20);
    QString tip = blanks(20);
    int godiste = 0;
    QString snaga;
    QString zapremina;
    QString klima;
    QString nazmenjac;
    QString naztipmot;
    QDate datgar;
    int menjac = 0;
    int tipmot = 0;
    // service
    QString usluga;
    QString nazusl;
    Decimal sati;
    QString jmu = QStringLiteral("H");
    // answers
    QString oli = blanks(1);
};

}  // namespace zuzaro
