#include "lagerko/proc/masterdata/goods.h"

#include "common/core/texts.h"
#include "lagerko/proc/masterdata/articlecode.h"
#include "lagerko/proc/masterdata/codes.h"
#include "lagerko/proc/masterdata/company.h"
#include "lagerko/proc/masterdata/refusal.h"
#include "lagerko/proc/masterdata/rows.h"

#include <QDate>
#include <QSqlQuery>

namespace lagerko {
namespace {

using Kind = ArticleReference::Kind;

constexpr int kFiscalWidth = 6;
constexpr long long kLastFiscal = 999999;  // parame.fiskal N 6
const QString kWarning = QStringLiteral("Upozorenje");

// The fields "Prihvati" writes in both modes, and their values.
QVariantMap editedValues(const Roba &r)
{
    return {
        {QStringLiteral("naziv"), r.naziv},         {QStringLiteral("katbroj"), r.katbroj},
        {QStringLiteral("jm"), r.jm},               {QStringLiteral("tarifa"), r.tarifa},
        {QStringLiteral("minkol"), r.minkol.toVariant(2)}, {QStringLiteral("optkol"), r.optkol.toVariant(2)},
        {QStringLiteral("grupa"), r.grupa},         {QStringLiteral("proizvod"), r.proizvod},
        {QStringLiteral("rabat"), r.rabat.toVariant(2)}, {QStringLiteral("nap1"), r.nap1},
        {QStringLiteral("nap2"), r.nap2},           {QStringLiteral("nap3"), r.nap3},
        {QStringLiteral("cenovnik"), r.cenovnik},   {QStringLiteral("ambkol"), r.ambkol.toVariant(2)},
    };
}

QString articleCode(const QString &typed)
{
    const QString code = core::trimmedRight(typed);
    if (code.trimmed().isEmpty())
        throw Refusal(QStringLiteral("Poruka!"), QStringLiteral("Morate uneti sifru robe!"));
    return code;
}

// The next fiscal article number, drawn under the lock of the parame row.
QString nextFiscalNumber(UnitOfWork &uow)
{
    data::Database &db = uow.db();
    const qint64 row = parameRow(uow);
    const long long last =
        core::Decimal::fromVariant(db.scalar(QStringLiteral("SELECT fiskal FROM parame WHERE id = ?"), {row})).toLongLong();
    if (last >= kLastFiscal)
        throw Refusal(kWarning, QStringLiteral("Nema vise slobodnih fiskalnih brojeva artikala!"));
    db.exec(QStringLiteral("UPDATE parame SET fiskal = ? WHERE id = ?"), {last + 1, row});
    return QString::number(last + 1).rightJustified(kFiscalWidth, u'0');
}

// Where the article stands so that it cannot go, for the refusal.
QStringList usesOf(data::Database &db, const QString &code)
{
    QStringList where;
    for (const ArticleReference &r : articleReferences())
        if ((r.kind == Kind::Line || r.kind == Kind::Use) && !where.contains(r.label)
            && db.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? LIMIT 1").arg(data::quoted(r.table), data::quoted(r.field)),
                         {code})
                   .isValid())
            where << r.label;
    return where;
}

}  // namespace

QString dodajRobu(UnitOfWork &uow, const Roba &r)
{
    const QString code = articleCode(r.sifrob);
    QString sifra2;
    const bool done = uow.retrying([&] {
        data::Database &db = uow.db();
        // Warehouses are made under this hold too: one of the two waits for the other.
        holdInserts(db, QStringLiteral("roba"));
        if (db.scalar(QStringLiteral("SELECT 1 FROM roba WHERE sifrob = ?"), {code}).isValid())
            throw Refusal(QStringLiteral("Poruka!"), QStringLiteral("Ne mozete uneti postojecu sifru robe"));
        sifra2 = nextFiscalNumber(uow);
        QVariantMap values = editedValues(r);
        values.insert(QStringLiteral("sifrob"), code);
        values.insert(QStringLiteral("datum"), QDate::currentDate());
        values.insert(QStringLiteral("mpmarza"), 0);
        values.insert(QStringLiteral("sifra2"), sifra2);
        insertRow(db, QStringLiteral("roba"), values);
        holdInserts(db, QStringLiteral("zalihe"));
        db.exec(QStringLiteral("INSERT INTO zalihe (magacin, sifra) SELECT DISTINCT magacin, ? FROM magacin "
                               "WHERE NOT EXISTS (SELECT 1 FROM zalihe z WHERE z.magacin = magacin.magacin AND z.sifra = ?) "
                               "ORDER BY magacin"),
                {code, code});
    });
    return done ? sifra2 : QString();
}

std::optional<QString> novaRoba(Session &s, const Roba &r)
{
    std::optional<QString> sifra2;
    withRefusals(s.ui(), [&] {
        UnitOfWork uow = pripremi(s);
        if (!uow)
            return false;
        const QString drawn = dodajRobu(uow, r);
        if (drawn.isEmpty() || !upisi(uow))
            return false;
        sifra2 = drawn;
        return true;
    });
    return sifra2;
}

bool ispravkaRobe(Session &s, qint64 id, const Roba &r)
{
    return withRefusals(s.ui(), [&] {
        const QString code = articleCode(r.sifrob);
        UnitOfWork uow = pripremi(s);
        return uow && uow.retrying([&] {
            data::Database &db = uow.db();
            // The row stays locked to the end of the unit.
            const QVariant stored = updateRow(db, QStringLiteral("roba"), id, {}, QStringLiteral("sifrob"));
            if (!stored.isValid())
                throw Refusal(kWarning, QStringLiteral("Artikal je u medjuvremenu obrisan, promene nisu upisane!"));
            if (stored.toString() != code)
                zameniSifru(uow, stored.toString(), code);
            updateRow(db, QStringLiteral("roba"), id, editedValues(r));
        }) && upisi(uow);
    });
}

bool obrisiRobu(Session &s, const QString &sifrob)
{
    const QString code = core::trimmedRight(sifrob);
    return withRefusals(s.ui(), [&] {
        UnitOfWork uow = pripremi(s);
        return uow && uow.retrying([&] {
            data::Database &db = uow.db();
            if (!uow.transaction().lockRows(QStringLiteral("roba"), QStringLiteral("sifrob = ?"), {code}))
                throw Refusal(kWarning, QStringLiteral("Zao mi je ali takva roba ne postoji"));
            if (db.scalar(QStringLiteral("SELECT 1 FROM zalihe WHERE sifra = ? AND ukol <> ikol LIMIT 1"), {code}).isValid())
                throw Refusal(kWarning, QStringLiteral("Artikal ima zalihu na stanju i ne moze se obrisati!"));
            if (const QStringList uses = usesOf(db, code); !uses.isEmpty())
                throw Refusal(kWarning, QStringLiteral("Artikal postoji u: %1 i ne moze se obrisati!").arg(uses.join(QStringLiteral(", "))));
            for (const ArticleReference &r : articleReferences())
                if (r.kind == Kind::Article || r.kind == Kind::Stock || r.kind == Kind::KeyWords || r.kind == Kind::Assembly)
                    db.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(data::quoted(r.table), data::quoted(r.field)), {code});
        }) && upisi(uow);
    });
}

}  // namespace lagerko
