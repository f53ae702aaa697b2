/*
 * Looks up partners, vehicles, articles, stock and services by code and copies what it finds into
 * the session's publics, which later steps read. The publics are shared: okom, nadjikom and ovoz
 * all write m.nazkupdob, so the last call decides the name. Partner, vehicle and article look-ups
 * write nothing on a miss, while the stock and service look-ups reset their values. robica takes
 * its keys from m.sifrob and m.magacin, so these must be set first.
 */
#include "zuzaro/proc/core/library.h"

#include "common/core/texts.h"
#include "common/data/reindex.h"
#include "common/trade/goods.h"
#include "common/trade/partners.h"
#include "common/trade/stock.h"
#include "zuzaro/proc/core/startup.h"
#include "zuzaro/proc/core/vehicles.h"

#include <QSqlQuery>

namespace zuzaro {
namespace {

const QString kWarning = QStringLiteral("Upozorenje");

}  // namespace

bool okom(Session &s, const QString &kupdob)
{
    const data::Found<trade::Partner> p = trade::findPartner(s.trade(), kupdob);
    if (!p) {
        s.ui().message(kWarning, QStringLiteral("Zao mi je ali takav kupac ne postoji"));
        return false;
    }
    Publics &m = s.m;
    m.sifkupdob = p->kupdob;
    m.nazkupdob = p->naziv;
    m.nazkupdob1 = p->naziv1;
    m.adrkupdob = p->adresa;
    // Trimming drops the joining blank when one part is empty: "11000" and "Beograd" give "11000
    // Beograd", an empty ptt gives "Beograd".
    m.meskupdob = (p->ptt + u' ' + p->mesto).trimmed();
    m.pibkupdob = p->pib;
    m.telkupdob = p->tel1;
    m.tel2kupdob = p->tel2;
    m.matkupdob = p->maticni;
    m.jmbgkup = p->jmbg;
    return true;
}

bool nadjikom(Session &s, const QString &kupdob)
{
    const data::Found<trade::Partner> p = trade::findPartner(s.trade(), kupdob);
    if (!p) {
        poruka(s, QStringLiteral("Zao mi je ali takav kupac ne postoji"));
        return false;
    }
    // The publics that only okom fills, such as m.pibkupdob and the telephones, keep the values of
    // an earlier look-up.
    Publics &m = s.m;
    m.sifkupdob = p->kupdob;
    m.nazkupdob = p->naziv;
    m.adrkupdob = p->adresa;
    m.meskupdob = p->mesto;
    m.matkupdob = p->maticni;
    return true;
}

bool nadjirob(Session &s, const QString &sifrob)
{
    const data::Found<trade::Artikal> a = trade::findArticle(s.trade(), sifrob);
    if (!a) {
        poruka(s, a.refusal().text);
        return false;
    }
    // Pads with blanks on the right and cuts nothing. Code reading m.sifrob has to trim it before
    // comparing, as robica does.
    s.m.sifrob = a->sifrob.leftJustified(13, u' ');
    s.m.nazrob = a->naziv;
    return true;
}

bool ovoz(Session &s, const QString &sifra)
{
    const data::Found<Vozilo> v = findVehicle(s.service(), sifra);
    if (!v) {
        s.ui().message(v.refusal().title, v.refusal().text);
        return false;
    }
    Publics &m = s.m;
    m.vozilo = v->sifra;
    m.nazkupdob = v->imevlas;
    m.registra = v->registra;
    m.sasija = v->sasija;
    m.marka = v->marka;
    m.tip = v->tip;
    m.datgar = v->datgar;
    m.menjac = v->menjac;
    m.godiste = v->godiste;
    m.snaga = v->snaga;
    m.zapremina = v->zapremina;
    m.tipmot = v->tipmot;
    m.klima = v->klima;
    // A value other than 1, 0 included, counts as "Rucni", and in the next line as "Benzin".
    m.nazmenjac = v->menjac == 1 ? QStringLiteral("Automatski") : QStringLiteral("Rucni");
    m.naztipmot = v->tipmot == 1 ? QStringLiteral("Dizel") : QStringLiteral("Benzin");
    return true;
}

void robica01(Session &s, const QString &sifrob, const QString &magacin)
{
    // A missing row becomes a default StockRow, so the prices and the quantity turn to 0 instead
    // of staying those of the article looked up before.
    const trade::StockRow r = trade::stockRow(s.trade(), magacin.trimmed(), sifrob.trimmed()).value_or(trade::StockRow{});
    Publics &m = s.m;
    m.ncena = r.nabcen;
    m.pcena = r.procen;
    m.mpcena = r.mpcena;
    m.kolicina = r.onHand();
}

// Unlike robica01 it leaves m.mpcena as it was.
core::Decimal robica(Session &s)
{
    Publics &m = s.m;
    const trade::StockRow r = trade::stockRow(s.trade(), m.magacin.trimmed(), m.sifrob.trimmed()).value_or(trade::StockRow{});
    m.ncena = r.nabcen;
    m.pcena = r.procen;
    m.kolicina = r.onHand();
    return m.kolicina;
}

bool ousl(Session &s, const QString &sifra)
{
    Publics &m = s.m;
    // Cleared before the first return, so neither an empty nor an unknown code can leave the
    // previous service's name, hours and unit behind.
    m.nazusl.clear();
    m.sati = core::Decimal();
    m.jmu.clear();
    const QString code = sifra.trimmed();
    if (code.isEmpty())
        return false;
    QSqlQuery q = s.service().exec(QStringLiteral("SELECT opis, sati, jm FROM usluge WHERE sifra = ? ORDER BY ")
                                       + s.service().orderBy(u"usluge", u"sifra"),
                                   {code});
    if (!q.next())
        return false;
    m.nazusl = core::trimmedRight(q.value(0).toString());
    m.sati = core::Decimal::fromVariant(q.value(1));
    m.jmu = core::trimmedRight(q.value(2).toString());
    return true;
}

void poruka(Session &s, const QString &text)
{
    s.ui().message(QStringLiteral("Poruka!!!!"), text);
}

QString slovima(const core::Decimal &amount)
{
    return core::slovima(amount, core::Spelling::Plain);
}

void fenix(Session &s)
{
    // The rebuild below dereferences s.scratch, so a session not yet opened is opened first. The
    // second otvaranje then runs in either case.
    if (!s.servis || !s.scratch)
        otvaranje(s);
    data::rebuildIndexes(s.service());
    data::rebuildIndexes(*s.scratch);
    otvaranje(s);
}

}  // namespace zuzaro
