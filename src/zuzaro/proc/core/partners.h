#pragma once

#include "common/data/registertable.h"
#include "zuzaro/proc/core/session.h"

#include <optional>

namespace zuzaro {

// What the workshop's partner register writes into a kupdob row. The
// trade-only fields (ppl, odakle) and maticni stay as they are; a partner
// added here gets no rows in the finance chart.
struct Komitent {
    QString naziv, naziv1, adresa, mesto, ptt, tel1, tel2, mobilni, fax, email, www, ziro, pib, jmbg, napomena;
    core::Decimal rangk, koef;
    QString pdv = QStringLiteral("D");
    QString sporan = QStringLiteral("N");
    int stranac = 0;  // 1 foreign, 2 domestic
};

// The partner of the boxes' values by field; fields it does not write are passed over.
Komitent komitentIzPolja(const QVariantMap &values);

// The code "Unos" shows: the trade register's rule, as the save would draw
// it now. Empty when no code fits any more.
QString predlozenaSifraKomitenta(Session &s);

struct SnimljenKomitent {
    enum class Ishod {
        Upisan,
        Izmenjen,  // nothing written: another workstation saved the partner since it was read
        Obrisan,   // nothing written: the partner was deleted meanwhile
        Neupisan,  // nothing written: the user gave up, or was told why
    };
    Ishod ishod = Ishod::Neupisan;
    qint64 id = 0;
    QString kupdob;
};

// "Prihvati": a new partner (no `id`) gets its code now, drawn while the
// other workstations adding partners wait, so "Unos" followed by "Odustani"
// leaves nothing behind. An edit is written only while the stored row still
// holds what `ucitan` read. radnik records the logged-in user's name.
SnimljenKomitent sacuvajKomitenta(Session &s, const Komitent &k, std::optional<qint64> id = {},
                                  const data::RegisterRecord *ucitan = nullptr);

// "Brisanje" after the question: refused, and the user told, while a vehicle
// of the service container belongs to the partner or a work order names it.
// True when the row went.
bool obrisiKomitenta(Session &s, qint64 id);

}  // namespace zuzaro
