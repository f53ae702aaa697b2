/*
 * Looks up the codes of materials, services, workers and owners for the work-order entry.
 * Articles, their stock and the owners are read from the trade database, services and workers from
 * the service database. A find function returns either the stored fields copied into its choice
 * struct or a refusal with the message for the user. Nothing is written here.
 */
#include "zuzaro/proc/workorders/orderlookups.h"

#include "common/core/texts.h"
#include "common/trade/goods.h"
#include "common/trade/stock.h"
#include "zuzaro/proc/workorders/orderstore.h"
#include "zuzaro/proc/workorders/pagerules.h"

#include <QSqlQuery>

namespace zuzaro {

using core::Decimal;
using namespace Qt::StringLiterals;

namespace {

const QString kPoruka = u"Poruka!!!!"_s;

// The index follows the column order of the SELECT, so the two must be changed together.
QString text(const QSqlQuery &q, int i)
{
    return core::trimmedRight(q.value(i).toString());
}

}  // namespace

data::Found<MaterialChoice> findMaterial(const Session &s, const QString &sifra)
{
    const data::Found<trade::Artikal> article = trade::findArticle(s.trade(), sifra);
    if (!article)
        return data::Outcome::refused(u"Zao mi je ali takva roba ne postoji!"_s, kPoruka);
    // The stock row is sought by the sifrob of the article found, not by the text that was typed.
    const std::optional<trade::StockRow> row = trade::stockRow(s.trade(), workshopWarehouse(), article->sifrob);
    if (!row)
        return data::Outcome::refused(u"Nema takvog artikla!"_s, QString());
    return MaterialChoice{article->sifrob, article->naziv.left(50), article->jm, row->nabcen, row->procen,
                          row->mpcena, row->onHand()};
}

data::Found<ServiceChoice> findService(const Session &s, const QString &sifra)
{
    const QString code = sifra.trimmed();
    QSqlQuery q = s.service().exec(u"SELECT sifra, opis, jm, sati, pcena FROM usluge WHERE sifra = ?"_s, {code});
    // An empty code is refused whatever the query returned, so a row stored with an empty sifra
    // cannot be chosen.
    if (code.isEmpty() || !q.next())
        return data::Outcome::refused(u"Zao mi je ali takva usluga ne postoji!"_s, kPoruka);
    return ServiceChoice{text(q, 0), text(q, 1), text(q, 2), Decimal::fromVariant(q.value(3)),
                         Decimal::fromVariant(q.value(4))};
}

data::Found<WorkerChoice> findWorker(const Session &s, const QString &sifra)
{
    const QString code = sifra.trimmed();
    QSqlQuery q = s.service().exec(u"SELECT sifra, ime, prezime, procenat FROM radnici WHERE sifra = ?"_s, {code});
    if (code.isEmpty() || !q.next())
        return data::Outcome::refused(u"Zao mi je ali takav radnik ne postoji!"_s, kPoruka);
    return WorkerChoice{text(q, 0), text(q, 1), text(q, 2), Decimal::fromVariant(q.value(3))};
}

// An empty code and an owner missing from kupdob both give false, so false does not show that the
// owner exists.
bool problematicOwner(const Session &s, const QString &kupdob)
{
    const QString code = kupdob.trimmed();
    if (code.isEmpty())
        return false;
    QSqlQuery q = s.trade().exec(u"SELECT sporan FROM kupdob WHERE kupdob = ?"_s, {code});
    return q.next() && problematic(q.value(0).toString());
}

}  // namespace zuzaro
