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
    // company and euro rate
    Decimal kurs;
    // warehouse
    QString magacin = QStringLiteral("01");
    // answers
    QString oli = blanks(1);
};

}  // namespace zuzaro
