#pragma once

#include "common/core/decimal.h"
#include "zuzaro/proc/core/session.h"

namespace zuzaro {

// The workshop's procedure library: look-ups that fill the public variables
// from the partner, vehicle, stock and service tables, the user's message
// box and the amount in words. A code matches a stored code whole, without
// its blanks. The units of work are in unitofwork.h, formsif in
// common/core/texts.h.

// Partner of the trade container (kupdob): m.sifkupdob, m.nazkupdob,
// m.nazkupdob1, m.adrkupdob, m.meskupdob (ptt, a blank and mesto, trimmed),
// m.pibkupdob, m.telkupdob, m.tel2kupdob, m.matkupdob, m.jmbgkup. A missing
// code shows "Zao mi je ali takav kupac ne postoji" and changes nothing.
// True when the partner was found.
bool okom(Session &s, const QString &kupdob);
// As okom, but only m.sifkupdob, m.nazkupdob, m.adrkupdob, m.meskupdob
// (mesto alone) and m.matkupdob; a missing code is told through poruka.
bool nadjikom(Session &s, const QString &kupdob);

// Vehicle (zuzaro!vozila): m.vozilo, m.nazkupdob (the owner's name),
// m.registra, m.sasija, m.marka, m.tip, m.datgar, m.menjac, m.godiste,
// m.snaga, m.zapremina, m.tipmot, m.klima, m.nazmenjac ("Automatski" or
// "Rucni"), m.naztipmot ("Dizel" or "Benzin"). A missing code shows "Zao mi
// je ali takvo vozilo ne postoji" and changes nothing.
bool ovoz(Session &s, const QString &sifra);

// Article of the trade container (roba): m.sifrob (13 characters) and
// m.nazrob. A missing code is told through poruka ("Zao mi je ali takva roba
// ne postoji") and changes nothing. True when the article was found.
bool nadjirob(Session &s, const QString &sifrob);

// Stock of an article in a warehouse (zalihe): m.ncena, m.pcena, m.mpcena
// and m.kolicina (received minus issued); all 0, without a word, when the
// warehouse has no row of the article.
void robica01(Session &s, const QString &sifrob, const QString &magacin);
// The stock row of m.sifrob in m.magacin: m.ncena, m.pcena and m.kolicina,
// which it returns.
core::Decimal robica(Session &s);

// Service (usluge): m.nazusl, m.sati and m.jmu from the service, or empty,
// 0 and empty when there is none. True when it was found.
bool ousl(Session &s, const QString &sifra);

// The modal message box "Poruka!!!!".
void poruka(Session &s, const QString &text);

// The amount in words on the workshop's prints, without diacritics.
QString slovima(const core::Decimal &amount);

// The index rebuild: every index of the service container and of the
// scratch tables is dropped and built again, with the engine's statistics,
// then the data are opened again as at start-up (otvaranje: the company
// values, m.kurs and the counters read anew). The connections stay open
// (open forms keep using them) and no row changes, scratch rows included;
// the trade container's indexes are the trade program's to rebuild.
void fenix(Session &s);

}  // namespace zuzaro
