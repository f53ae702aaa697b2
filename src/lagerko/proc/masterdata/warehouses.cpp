/*
 * Finds warehouses by code and adds new ones together with the rows that depend on them. Adding
 * runs in one unit: it holds inserts into magacin, checks the code, writes the warehouse, holds
 * inserts into roba, fills zalihe in steps and adds the brojac row. A Refusal on the way leaves
 * the unit unwritten and becomes a message through withRefusals.
 */
#include "lagerko/proc/masterdata/warehouses.h"

#include "common/core/texts.h"
#include "lagerko/proc/masterdata/codes.h"
#include "lagerko/proc/masterdata/lookup.h"
#include "lagerko/proc/masterdata/refusal.h"

#include <QSqlQuery>

#include <algorithm>

namespace lagerko {

namespace {

// Articles covered by one INSERT into zalihe, and so also the distance between two progress calls.
constexpr qsizetype kStockStep = 500;

const data::FieldMap<Magacin> kMagacin{
    {QStringLiteral("magacin"), &Magacin::magacin}, {QStringLiteral("naziv"), &Magacin::naziv},
    {QStringLiteral("adresa"), &Magacin::adresa},   {QStringLiteral("ptt"), &Magacin::ptt},
    {QStringLiteral("mesto"), &Magacin::mesto},
};

}  // namespace

data::Found<Magacin> findWarehouse(const data::Database &db, const QString &magacin)
{
    return findByCode(db, kMagacin, QStringLiteral("magacin"), QStringLiteral("magacin"), u"magacin", magacin,
                      QStringLiteral("Zao mi je ali takav magacin ne postoji"));
}

bool noviMagacin(Session &s, const Magacin &m, const std::function<void(const QString &)> &progress)
{
    // The trimmed code is used for the check and for all three tables, so their rows carry the
    // same code.
    const QString code = core::trimmedRight(m.magacin);
    const QString title = QStringLiteral("Upozorenje");
    return withRefusals(s.ui(), [&] {
        // Checked before the unit opens, so an empty code takes no holds.
        if (code.trimmed().isEmpty())
            throw Refusal(title, QStringLiteral("Morate uneti sifru magacina!"));
        UnitOfWork uow = pripremi(s);
        return uow && uow.retrying([&] {
            data::Database &db = uow.db();
            // The hold comes before the check: otherwise two workstations could both find the code
            // free and both insert it.
            holdInserts(db, QStringLiteral("magacin"));
            if (db.scalar(QStringLiteral("SELECT 1 FROM magacin WHERE magacin = ?"), {code}).isValid())
                throw Refusal(title, QStringLiteral("Ne mozete uneti postojecu sifru magacina!"));
            db.exec(QStringLiteral("INSERT INTO magacin (magacin, naziv, adresa, ptt, mesto) VALUES (?, ?, ?, ?, ?)"),
                    {code, m.naziv, m.adresa, m.ptt, m.mesto});
            // Articles are added under the roba hold too: one of the two waits for the other.
            holdInserts(db, QStringLiteral("roba"));
            // in steps of kStockStep articles in code order, each told
            QStringList codes;
            // Read after the roba hold, so the list and the steps below work on the same set of
            // articles. DISTINCT gives a code shared by several rows one place in the list.
            QSqlQuery q = db.exec(QStringLiteral("SELECT DISTINCT sifrob FROM roba ORDER BY sifrob"));
            while (q.next())
                codes << q.value(0).toString();
            for (qsizetype from = 0; from < codes.size(); from += kStockStep) {
                // With 1200 codes the steps end at indexes 499, 999 and 1199; min keeps the last,
                // shorter step inside the list.
                const QString &last = codes[std::min(from + kStockStep, codes.size()) - 1];
                const bool first = from == 0;
                // Each step takes the codes above the end of the previous one up to its own last
                // code, so the ranges neither overlap nor leave gaps. The first step has no lower
                // bound and therefore one bind fewer; the binds must follow the order of the marks
                // in the text.
                db.exec(QStringLiteral("INSERT INTO zalihe (magacin, sifra) SELECT DISTINCT ?, sifrob FROM roba "
                                       "WHERE %1sifrob <= ? AND NOT EXISTS "
                                       "(SELECT 1 FROM zalihe z WHERE z.magacin = ? AND z.sifra = roba.sifrob) ORDER BY sifrob")
                            .arg(first ? QString() : QStringLiteral("sifrob > ? AND ")),
                        first ? QVariantList{code, last, code} : QVariantList{code, codes[from - 1], last, code});
                // Called while the unit is still open, so a slow callback prolongs the holds, and
                // a step reported here is not yet final.
                if (progress)
                    progress(last.trimmed());
            }
            db.insertOrIgnore(QStringLiteral("brojac"), {{QStringLiteral("magacin"), code}});
        }) && upisi(uow);
    });
}

}  // namespace lagerko
