#pragma once

#include "common/core/decimal.h"
#include "common/data/outcome.h"
#include "zuzaro/proc/core/session.h"

namespace zuzaro {

// The codes the work-order entry's line pages look up, each refused with
// the text the user is told.

// An article of the trade container with its stock row in warehouse "02":
// refused with "Zao mi je ali takva roba ne postoji!" when roba has no such
// article, with "Nema takvog artikla!" when "02" has no stock row of it.
struct MaterialChoice {
    QString sifra, naziv, jm;
    core::Decimal ncena;   // nabcen
    core::Decimal procen;  // the wholesale price, "VP.cena:"
    core::Decimal mpcena;
    core::Decimal stanje;  // on hand: ukol − ikol
};
data::Found<MaterialChoice> findMaterial(const Session &s, const QString &sifra);

// A service of the catalogue; "Zao mi je ali takva usluga ne postoji!".
struct ServiceChoice {
    QString sifra, opis, jm;
    core::Decimal sati, pcena;
};
data::Found<ServiceChoice> findService(const Session &s, const QString &sifra);

// A worker; "Zao mi je ali takav radnik ne postoji!".
struct WorkerChoice {
    QString sifra, ime, prezime;
    core::Decimal procenat;
};
data::Found<WorkerChoice> findWorker(const Session &s, const QString &sifra);

// The owner `kupdob` is marked problematic (kupdob.sporan "D" in either case).
bool problematicOwner(const Session &s, const QString &kupdob);

}  // namespace zuzaro
