#pragma once

#include "common/core/decimal.h"
#include "common/data/database.h"
#include "common/data/schema.h"
#include "lagerko/proc/session.h"

#include <QDate>
#include <QList>

#include <optional>

namespace lagerko {

using core::Decimal;

// One request of goods stock did not meet (trazeno), as the entry
// "Trazena roba" records it.
struct Trazeno {
    QString kupdob, sifrob, naziv, napomena, oem;
    Decimal kolicina;
    int status = 1;   // 1 "Raspitivao se", 2 "Narucio"
    int redovna = 1;  // 1 "Redovna roba", 2 "Tarvono"
    QString radnik;   // the worker recorded
};

// The partner box of the entry when it is left: accepted empty, accepted
// when the code is a partner (its name), or when it begins with "GR"
// (without a name); else refused (nothing).
struct TrazenoKupac {
    QString kupdob, naziv;
};
std::optional<TrazenoKupac> trazenoKupac(const data::Database &db, const QString &kupdob);

// The worker a request records: the one whose user name was chosen in
// "KOMERCIJALISTA:", or, with none chosen (or one no longer there), the
// logged-in user.
QString trazenoRadnik(const Session &s, const QString &korisnik);

// "Upisi": appends the request, dated and timed now; `r.radnik` as given.
// Texts beyond their fields' widths are cut to them (the OEM number to its
// first 20 characters).
void upisiTrazeno(const data::Database &db, const Trazeno &r, const QDateTime &now);

// "Pregled trazene robe": the requests of a period.
struct TrazenoFilter {
    QDate od, do_;
    int status = 1;    // 1, 2, or 3 both
    int redovna = 1;   // 1, 2, or 3 both
    bool bezGr = false;  // "Necu GR": no partner whose code begins with GR
    QString proizvod;    // empty: every manufacturer
};

// The rows by the fields of ptrazeno, by date (in stored order within a day),
// each with its partner's and salesperson's names (empty when not found).
QList<QVariantMap> pretraz(const data::Database &db, const TrazenoFilter &f);

}  // namespace lagerko
