#pragma once

#include "lagerko/proc/session.h"

namespace lagerko {

// One component of an assembly.
struct DeoSklopa {
    QString element;
    QString naziv;  // the component's name, first 30 characters
    core::Decimal kolicina;
};

// The components of the assembly `sklop` in stored order, each with its name
// taken anew from roba (empty when the component is no longer there).
QList<DeoSklopa> ucitajSklop(data::Database &db, const QString &sklop);

// "Upisi u bazu": `delovi` replace the components of `sklop`, in one
// transaction, names taken anew from roba; rows without a component code are
// left out. The assembly's article stays locked meanwhile, so two
// workstations never mix their lists. An empty or unknown assembly is refused
// with "Zao mi je ali takva roba ne postoji". False when nothing was written.
bool upisiSklop(Session &s, const QString &sklop, const QList<DeoSklopa> &delovi);

}  // namespace lagerko
