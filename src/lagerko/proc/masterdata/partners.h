#pragma once

#include "common/data/outcome.h"
#include "common/data/partnersearch.h"
#include "common/data/registertable.h"
#include "common/trade/partners.h"
#include "lagerko/proc/session.h"

#include <optional>

namespace lagerko {

// What the partner register writes into a kupdob row. maticni, sporan and
// odakle belong to other writers and stay as they are.
struct Komitent {
    QString naziv, naziv1, adresa, mesto, ptt, tel1, tel2, mobilni, fax, email, www, ziro, pib, jmbg, napomena;
    core::Decimal rangk, koef;
    QString pdv = QStringLiteral("D");
    QString ppl = QStringLiteral("N");
    int stranac = 0;  // 1 foreign, 2 domestic
};

using trade::findPartner;
using trade::Partner;

// The accounts of the finance chart under which a partner must have its
// analytic row, in the order they are written: foreign or domestic, related
// entity or not (any ppl but "N", an empty one too, counts as related). None
// for a stranac other than 1 or 2.
QStringList kontaKomitenta(int stranac, const QString &ppl);

struct SnimljenKomitent {
    enum class Ishod {
        Upisan,    // the partner and its konplan rows are written
        Izmenjen,  // nothing written: another workstation saved the partner since it was read
        Neupisan,  // nothing of the partner written: the user was told why
    };
    Ishod ishod = Ishod::Neupisan;
    qint64 id = 0;
    QString kupdob;
    explicit operator bool() const { return ishod == Ishod::Upisan; }
};

// "Prihvati" of the partner register. A new partner (no `id`) gets its code
// now, drawn while the other workstations adding partners wait, so "Unos"
// followed by "Odustani" leaves nothing behind. The partner's rows in konplan
// (s.fin) are written or refreshed first, in their own unit, while the
// partner's unit waits open; the partner is written only when they are.
// Should that last write fail, konplan keeps rows that the next save of the
// code refreshes in place (one row per account and code, never a second).
// With `ucitan`, the partner's row as the edit read it, an edit is written
// only while the stored row still holds what was read (Izmenjen otherwise).
// radnik records the logged-in user's name.
SnimljenKomitent sacuvajKomitenta(Session &s, const Komitent &k, std::optional<qint64> id = {},
                                  const data::RegisterRecord *ucitan = nullptr);

using data::NadjenKomitent;
using data::traziKomitentaPoNazivu;

// "Trazi po sifri" and "Trazi po PIB-u": the partner with that code or tax
// number; a miss shows "Ne postoji takva sifra!" or "Ne postoji takav pib!".
std::optional<qint64> traziKomitentaPoSifri(Session &s, const QString &kupdob);
std::optional<qint64> traziKomitentaPoPibu(Session &s, const QString &pib);

}  // namespace lagerko
