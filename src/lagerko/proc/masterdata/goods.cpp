/*
 * Adds, edits, marks and deletes articles in roba and keeps the tables that refer to them in step.
 * Each change runs inside a unit of work: rows are locked or inserts held first, the rules are
 * tested under that lock, then the writes follow and upisi ends the unit. A broken rule is thrown
 * as a Refusal, which withRefusals turns into a failed result, so the steps after it do not run.
 * The list from articleReferences decides both what blocks a deletion and what is deleted along
 * with the article.
 */
#include "lagerko/proc/masterdata/goods.h"

#include "common/core/texts.h"
#include "lagerko/proc/masterdata/articlecode.h"
#include "lagerko/proc/masterdata/codes.h"
#include "lagerko/proc/masterdata/company.h"
#include "lagerko/proc/masterdata/lookup.h"
#include "lagerko/proc/masterdata/refusal.h"

#include <QDate>
#include <QSqlQuery>

namespace lagerko {
namespace {

using Kind = ArticleReference::Kind;

constexpr int kFiscalWidth = 6;
// The last number that still fits the six digits of kFiscalWidth.
constexpr long long kLastFiscal = 999999;  // parame.fiskal N 6
const QString kWarning = QStringLiteral("Upozorenje");

const data::FieldMap<Artikal> &kArtikal = trade::articleFields();

// The fields "Prihvati" writes in both modes (all but the code), and their values.
QVariantMap editedValues(const data::Database &db, const Artikal &r)
{
    // The code is left out because an edit changes it through zameniSifru, and a new article gets
    // its trimmed code separately.
    QVariantMap values = kArtikal.bound(db, QStringLiteral("roba"), r);
    values.remove(QStringLiteral("sifrob"));
    return values;
}

// An article as it is compared: texts without trailing blanks, numbers at their scale.
QVariantMap comparable(const data::Database &db, const Artikal &r)
{
    QVariantMap values = kArtikal.bound(db, QStringLiteral("roba"), r);
    // Turning both sides into trimmed text makes "Mleko" and "Mleko  " equal, so padding alone
    // does not count as another user's change. Leading blanks still count.
    for (auto it = values.begin(); it != values.end(); ++it)
        it.value() = core::trimmedRight(it.value().toString());
    return values;
}

Artikal storedArticle(data::Database &db, qint64 id)
{
    // A missing row gives a default Artikal; edit has already locked the row when it calls this.
    return kArtikal.first(db, QStringLiteral("SELECT * FROM roba WHERE id = ?"), {id}).value_or(Artikal{});
}

QString articleCode(const QString &typed)
{
    // Trailing blanks are cut, but leading ones stay part of the code. A code made of blanks alone
    // is refused.
    const QString code = core::trimmedRight(typed);
    if (code.trimmed().isEmpty())
        throw Refusal(QStringLiteral("Poruka!"), QStringLiteral("Morate uneti sifru robe!"));
    return code;
}

// The next fiscal article number, drawn under the lock of the parame row.
QString nextFiscalNumber(UnitOfWork &uow)
{
    data::Database &db = uow.db();
    // parameRow comes before the read of the counter, so the value cannot be drawn by two units at
    // once.
    const qint64 row = parameRow(uow);
    const long long last =
        core::Decimal::fromVariant(db.scalar(QStringLiteral("SELECT fiskal FROM parame WHERE id = ?"), {row})).toLongLong();
    // A counter at 999998 still yields 999999; at 999999 the draw is refused before anything is
    // written.
    if (last >= kLastFiscal)
        throw Refusal(kWarning, QStringLiteral("Nema vise slobodnih fiskalnih brojeva artikala!"));
    db.exec(QStringLiteral("UPDATE parame SET fiskal = ? WHERE id = ?"), {last + 1, row});
    // A counter at 41 is stored as 42 and returned as "000042".
    return QString::number(last + 1).rightJustified(kFiscalWidth, u'0');
}

// Where the article stands so that it cannot go, for the refusal.
QStringList usesOf(data::Database &db, const QString &code)
{
    QStringList where;
    // Several references can share a label. Once a label is listed, the remaining tables under it
    // are not queried, so the message names it once.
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
    Artikal r;
    // Clears the default of cenovnik, so that it too stays empty when the values lack it.
    r.cenovnik.clear();
    kArtikal.assign(r, f);
    return r;
}

data::Found<ArticleStock> findArticleIn(const data::Database &db, const QString &magacin, const QString &sifrob)
{
    const data::Found<Artikal> a = findArticle(db, sifrob);
    if (!a)
        return a.refusal();
    // Starts with zero stock and hasStock false; the next step fills both if the warehouse has a
    // row. The article's stored code is used for that search, not the typed one.
    ArticleStock found{*a, {}, false};
    if (const std::optional<StockRow> row = stockRow(db, magacin.trimmed(), a->sifrob)) {
        found.stock = *row;
        found.hasStock = true;
    }
    return found;
}

QString dodajRobu(UnitOfWork &uow, const Artikal &r)
{
    const QString code = articleCode(r.sifrob);
    QString sifra2;
    const bool done = uow.retrying([&] {
        data::Database &db = uow.db();
        // Warehouses are made under this hold too: one of the two waits for the other.
        holdInserts(db, QStringLiteral("roba"));
        // Tested after the hold on roba: otherwise two workstations could both find the code free
        // and both insert it.
        if (db.scalar(QStringLiteral("SELECT 1 FROM roba WHERE sifrob = ?"), {code}).isValid())
            throw Refusal(QStringLiteral("Poruka!"), QStringLiteral("Ne mozete uneti postojecu sifru robe"));
        sifra2 = nextFiscalNumber(uow);
        QVariantMap values = editedValues(db, r);
        // These values go in after the edited ones and replace them, so whatever the caller put
        // into datum, mpmarza or sifra2 has no effect on a new article.
        values.insert(QStringLiteral("sifrob"), code);
        values.insert(QStringLiteral("datum"), QDate::currentDate());
        values.insert(QStringLiteral("mpmarza"), 0);
        values.insert(QStringLiteral("sifra2"), sifra2);
        insertRow(db, QStringLiteral("roba"), values);
        holdInserts(db, QStringLiteral("zalihe"));
        // One row per distinct warehouse code. A stock row that already exists for this code is
        // kept as it is, so the pair of warehouse and article is not doubled.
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
        // An empty number means dodajRobu did not finish, and then upisi is not called.
        const QString drawn = dodajRobu(uow, r);
        if (drawn.isEmpty() || !upisi(uow))
            return false;
        // Set after upisi succeeded, so the caller does not get a number that was not stored.
        sifra2 = drawn;
        return true;
    });
    return sifra2;
}

namespace {

// An edit, written only over `ucitano` when it is given.
IspravkaRobe edit(Session &s, qint64 id, const Artikal &r, const Artikal *ucitano)
{
    // Lives outside the unit because the lambda can leave early without failing; the flag then
    // stops upisi and selects the answer Izmenjena.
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
            // The stored row is read after the lock and compared in full, code included. Without
            // `ucitano` the test is skipped and the edit overwrites what is there.
            changed = ucitano && comparable(db, storedArticle(db, id)) != comparable(db, *ucitano);
            if (changed)
                return;
            // The code is replaced before the other fields are written. The row is found by id, so
            // the second write still reaches it under its new code.
            if (stored.toString() != code)
                zameniSifru(uow, stored.toString(), code);
            updateRow(db, QStringLiteral("roba"), id, editedValues(db, r));
        }) && !changed && upisi(uow);
    });
    // Izmenjena is tested first, because a detected change also leaves `written` false.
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
        // The database flips the mark in one statement, so no earlier read can be out of date. A
        // value other than "D", null included, becomes "D".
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
            // Locking the article first makes a concurrent edit or deletion of the same row wait,
            // and shows whether it exists at all.
            if (!uow.transaction().lockRows(QStringLiteral("roba"), QStringLiteral("sifrob = ?"), {code}))
                throw Refusal(kWarning, QStringLiteral("Zao mi je ali takva roba ne postoji"));
            // A row with ikol 10 and ukol 10 lets the deletion go on; 10 and 7 blocks it, and so
            // does a negative balance. One such warehouse is enough.
            if (db.scalar(QStringLiteral("SELECT 1 FROM zalihe WHERE sifra = ? AND ukol <> ikol LIMIT 1"), {code}).isValid())
                throw Refusal(kWarning, QStringLiteral("Artikal ima zalihu na stanju i ne moze se obrisati!"));
            if (const QStringList uses = usesOf(db, code); !uses.isEmpty())
                throw Refusal(kWarning, QStringLiteral("Artikal postoji u: %1 i ne moze se obrisati!").arg(uses.join(QStringLiteral(", "))));
            // The kinds deleted here are the article's own rows. Line and Use are absent because
            // usesOf has just shown that those tables do not hold the code.
            for (const ArticleReference &r : articleReferences())
                if (r.kind == Kind::Article || r.kind == Kind::Stock || r.kind == Kind::KeyWords || r.kind == Kind::Assembly)
                    db.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(data::quoted(r.table), data::quoted(r.field)), {code});
        }) && upisi(uow);
    });
}

}  // namespace lagerko
