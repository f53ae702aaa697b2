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
    // company and euro rate
    Decimal kurs;
    // warehouse
    QString magacin = QStringLiteral("01");
    // register state
    bool aktivan = false;  // the work-order register is open
    // answers
    QString oli = blanks(1);
    // last error
    Decimal merror;
    QString mess;
    QString mess1;
    QString mprog;
    Decimal mlineno;
};

}  // namespace zuzaro
