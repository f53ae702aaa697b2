#pragma once

#include "common/data/outcome.h"
#include "common/trade/goods.h"
#include "lagerko/proc/stock.h"
#include "lagerko/proc/unitofwork.h"

#include <optional>

namespace lagerko {

using trade::Artikal;
using trade::findArticle;

// An article from its fields by name (a register's row, the boxes of a form);
// a field the values lack stays empty.
Artikal artikalIz(const QVariantMap &fields);

// An article with its stock row in a warehouse.
struct ArticleStock {
    Artikal article;
    StockRow stock;        // zero amounts when the warehouse has no row of it
    bool hasStock = false;  // whether it has
};
// The article of `sifrob` with its stock row in `magacin`; refused as
// findArticle when there is no such article.
data::Found<ArticleStock> findArticleIn(const data::Database &db, const QString &magacin, const QString &sifrob);

// A new article inside the unit: the next fiscal number from parame.fiskal
// (the counter row stays locked to the end of the unit, so no two articles
// get one), the roba row dated today, and a stock row in every warehouse.
// Returns sifra2, six digits; empty when the user gave up waiting. Throws
// Refusal for an empty code, a code in use and a full counter.
QString dodajRobu(UnitOfWork &uow, const Artikal &r);

// "Prihvati" of a new article: dodajRobu in a unit of its own, written.
// The article's sifra2, or empty when nothing was written (the user was told).
std::optional<QString> novaRoba(Session &s, const Artikal &r);

// "Prihvati" after "Ispravka": the fields of the article in row `id`; a
// changed code goes through the code replacement in the same unit, so no
// stock row, line or key word keeps the old one. False when nothing was
// written.
bool ispravkaRobe(Session &s, qint64 id, const Artikal &r);

// The same, written only while the stored article still holds what
// "Ispravka" loaded (`ucitano`): when another workstation saved other values
// meanwhile, nothing is written and the answer is Izmenjena.
enum class IspravkaRobe { Upisana, Izmenjena, NijeUpisana };
IspravkaRobe ispravkaRobe(Session &s, qint64 id, const Artikal &r, const Artikal &ucitano);

// The name of the article `sifrob`; nothing when no article has the code.
std::optional<QString> nazivRobe(data::Database &db, const QString &sifrob);

// The user's mark kljucne of the article in row `id`: "D" becomes blank and
// blank "D", written at once. False when it was not written.
bool prebaciOznaku(Session &s, qint64 id);

// "Brisanje" answered "Da": the article goes with its stock rows, key words
// and its own bill of material. Refused with a message while it has stock on
// hand in any warehouse, or stands on document lines, in an assembly or on a
// vehicle; then nothing changes.
bool obrisiRobu(Session &s, const QString &sifrob);

}  // namespace lagerko
