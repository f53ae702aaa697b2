/*
 * Gives the goods card window its card: build passes the chosen article, warehouse, period and
 * kinds to goodsCard over the session's database.
 */
#include "lagerko/forms/stock/nivprob.h"

using namespace Qt::StringLiterals;

namespace lagerko {

Nivprob::Nivprob(Session &s, QWidget *parent) : GoodsCardWindow(s, u"nivprob"_s, u"robkarn"_s, ArticleBox::Lookup, Cells::Locked, parent)
{
}

GoodsCard Nivprob::build(const QString &magacin, const QString &sifrob, const QDate &od, const QDate &do_, CardKinds kinds)
{
    return goodsCard(s_.db(), magacin, sifrob, od, do_, screenCard(kinds));
}

}  // namespace lagerko
