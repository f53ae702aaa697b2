/*
 * Replaces one article code by another throughout the database, driven by a single list of the
 * fields that hold such codes. zamena opens the unit of work and runs zameniSifru inside its
 * retry; zameniSifru locks, checks and then updates field by field. Every refusal is thrown before
 * the first update. A table that gains an article code must be entered in the list, or its rows
 * keep the old code after a replacement.
 */
#include "lagerko/proc/masterdata/articlecode.h"

#include "common/core/texts.h"
#include "lagerko/proc/masterdata/codes.h"
#include "lagerko/proc/masterdata/refusal.h"

namespace lagerko {
namespace {

using Kind = ArticleReference::Kind;

ArticleReference ref(const char *table, const char *field, Kind kind, const char *label = "")
{
    return {QString::fromLatin1(table), QString::fromLatin1(field), kind, QString::fromLatin1(label)};
}

const QString kPoruka = QStringLiteral("Poruka!!!!");

}  // namespace

const QList<ArticleReference> &articleReferences()
{
    // Built once, on the first call. sklop stands here twice because two of its columns hold
    // article codes, with different kinds: the rows of the article's own assembly, and its use as
    // a component of another one.
    static const QList<ArticleReference> all{
        ref("roba", "sifrob", Kind::Article),
        ref("zalihe", "sifra", Kind::Stock),
        ref("kljucne", "sifrob", Kind::KeyWords),
        ref("sklop", "sklop", Kind::Assembly),
        ref("kalkstav", "sifrob", Kind::Line, "kalkulacije"),
        ref("mskalkstav", "sifrob", Kind::Line, "medjuskladisnice"),
        ref("fakstav", "sifrob", Kind::Line, "fakture"),
        ref("fakostav", "sifrob", Kind::Line, "fakture usluga"),
        ref("ifakstav", "sifrob", Kind::Line, "interne otpremnice"),
        ref("parstav", "sifrar", Kind::Line, "gotovinski racuni"),
        ref("vrdstav", "sifrob", Kind::Line, "VRD"),
        ref("lomstav", "sifrob", Kind::Line, "LOM"),
        ref("vrkstav", "sifrob", Kind::Line, "VRK"),
        ref("kalostav", "sifrob", Kind::Line, "KALO"),
        ref("revstav", "sifrob", Kind::Line, "reversi"),
        ref("ponstav", "sifrob", Kind::Line, "ponude"),
        ref("nivstav", "sifrob", Kind::Line, "nivelacije"),
        ref("vpnivstav", "sifrob", Kind::Line, "VP nivelacije"),
        ref("snalstav", "sifrob", Kind::Line, "stari nalozi"),
        ref("sklop", "element", Kind::Use, "sklopovi"),
        ref("vozila", "sifrob", Kind::Use, "vozila"),
        ref("pskup", "sklop", Kind::Record),
        ref("pskup", "element", Kind::Record),
        ref("kroslist", "cargo", Kind::Record),
        ref("trazeno", "sifrob", Kind::Record),
        ref("poruceno", "sifrob", Kind::Record),
    };
    return all;
}

void zameniSifru(UnitOfWork &uow, const QString &staraArg, const QString &novaArg)
{
    // Trailing blanks are cut from both codes before anything is compared or stored; a leading
    // blank stays part of the code.
    const QString stara = core::trimmedRight(staraArg);
    const QString nova = core::trimmedRight(novaArg);
    if (stara.trimmed().isEmpty() || nova.trimmed().isEmpty())
        throw Refusal(kPoruka, QStringLiteral("Morate uneti i staru i novu sifru robe!"));
    data::Database &db = uow.db();
    // The old article stays locked to the end; writers of new articles wait.
    if (!uow.transaction().lockRows(QStringLiteral("roba"), QStringLiteral("sifrob = ?"), {stara}))
        throw Refusal(kPoruka, QStringLiteral("Zao mi je ali takva roba ne postoji"));
    // This has to come before the check below: otherwise another workstation could add an article
    // under the new code between the check and the updates.
    holdInserts(db, QStringLiteral("roba"));
    // Stock rows are asked as well, since rows left under the new code without an article would
    // mix with those of the old one. A new code equal to the old one finds the article itself and
    // is refused as taken.
    const bool taken = db.scalar(QStringLiteral("SELECT 1 FROM roba WHERE sifrob = ? "
                                                "UNION ALL SELECT 1 FROM zalihe WHERE sifra = ?"),
                                 {nova, nova})
                           .isValid();
    if (taken)
        throw Refusal(kPoruka, QStringLiteral("VEC POSTOJI TAKVA ROBA"));
    // Kind and label play no part here: each field in the list is updated. Replacing A1 by B2
    // starts with roba, setting sifrob to B2 where it is A1; sklop is passed twice, once for each
    // of its columns.
    for (const ArticleReference &r : articleReferences())
        db.exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 = ?").arg(data::quoted(r.table), data::quoted(r.field)),
                {nova, stara});
}

bool zamena(Session &s, const QString &stara, const QString &nova)
{
    return withRefusals(s.ui(), [&] {
        UnitOfWork uow = pripremi(s);
        // The chain stops at the first false, so upisi is reached only when the unit of work was
        // opened and the replacement ran through.
        return uow && uow.retrying([&] { zameniSifru(uow, stara, nova); }) && upisi(uow);
    });
}

}  // namespace lagerko
