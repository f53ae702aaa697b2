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
QVariantMap editedValues(const Artikal &r)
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

// An article as it is compared: texts without trailing blanks, numbers at their scale.
QVariantMap comparable(const Artikal &r)
{
    QVariantMap values = editedValues(r);
    values.insert(QStringLiteral("sifrob"), r.sifrob);
    for (auto it = values.begin(); it != values.end(); ++it)
        it.value() = core::trimmedRight(it.value().toString());
    return values;
}

Artikal storedArticle(data::Database &db, qint64 id)
{
    QStringList fields = comparable(Artikal{}).keys();
    QSqlQuery q = db.exec(QStringLiteral("SELECT %1 FROM roba WHERE id = ?").arg(fields.join(QStringLiteral(", "))), {id});
    QVariantMap values;
    if (q.next())
        for (qsizetype i = 0; i < fields.size(); ++i)
            values.insert(fields[i], q.value(int(i)));
    return artikalIz(values);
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

Artikal artikalIz(const QVariantMap &f)
{
    const auto text = [&](const char *name) { return f.value(QString::fromLatin1(name)).toString(); };
    const auto number = [&](const char *name) { return core::Decimal::fromVariant(f.value(QString::fromLatin1(name))).rounded(2); };
    Artikal r;
    r.sifrob = text("sifrob");
    r.naziv = text("naziv");
    r.katbroj = text("katbroj");
    r.jm = text("jm");
    r.tarifa = text("tarifa");
    r.grupa = text("grupa");
    r.proizvod = text("proizvod");
    r.nap1 = text("nap1");
    r.nap2 = text("nap2");
    r.nap3 = text("nap3");
    r.cenovnik = text("cenovnik");
    r.minkol = number("minkol");
    r.optkol = number("optkol");
    r.rabat = number("rabat");
    r.ambkol = number("ambkol");
    return r;
}

QString dodajRobu(UnitOfWork &uow, const Artikal &r)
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

std::optional<QString> novaRoba(Session &s, const Artikal &r)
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

namespace {

// An edit, written only over `ucitano` when it is given.
IspravkaRobe edit(Session &s, qint64 id, const Artikal &r, const Artikal *ucitano)
{
    bool changed = false;
    const bool written = withRefusals(s.ui(), [&] {
        const QString code = articleCode(r.sifrob);
        UnitOfWork uow = pripremi(s);
        return uow && uow.retrying([&] {
            data::Database &db = uow.db();
            // The row stays locked to the end of the unit: no save comes
            // between the test and the write.
            const QVariant stored = updateRow(db, QStringLiteral("roba"), id, {}, QStringLiteral("sifrob"));
            if (!stored.isValid())
                throw Refusal(kWarning, QStringLiteral("Artikal je u medjuvremenu obrisan, promene nisu upisane!"));
            changed = ucitano && comparable(storedArticle(db, id)) != comparable(*ucitano);
            if (changed)
                return;
            if (stored.toString() != code)
                zameniSifru(uow, stored.toString(), code);
            updateRow(db, QStringLiteral("roba"), id, editedValues(r));
        }) && !changed && upisi(uow);
    });
    return changed ? IspravkaRobe::Izmenjena : written ? IspravkaRobe::Upisana : IspravkaRobe::NijeUpisana;
}

}  // namespace

bool ispravkaRobe(Session &s, qint64 id, const Artikal &r)
{
    return edit(s, id, r, nullptr) == IspravkaRobe::Upisana;
}

IspravkaRobe ispravkaRobe(Session &s, qint64 id, const Artikal &r, const Artikal &ucitano)
{
    return edit(s, id, r, &ucitano);
}

std::optional<QString> nazivRobe(data::Database &db, const QString &sifrob)
{
    const QVariant name = db.scalar(QStringLiteral("SELECT naziv FROM roba WHERE sifrob = ?"), {core::trimmedRight(sifrob)});
    return name.isValid() ? std::optional<QString>(name.toString()) : std::nullopt;
}

bool prebaciOznaku(Session &s, qint64 id)
{
    UnitOfWork uow = pripremi(s);
    return uow && uow.retrying([&] {
        uow.db().exec(QStringLiteral("UPDATE roba SET kljucne = CASE WHEN kljucne = 'D' THEN '' ELSE 'D' END WHERE id = ?"), {id});
    }) && upisi(uow);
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
