/*
 * Fills in the one step the goods card window leaves open: build passes its warehouse, article,
 * period and kinds to robkar on the session's database.
 */
#include "lagerko/forms/reports/robkar.h"

#include "lagerko/proc/reports/goodscardreport.h"

using namespace Qt::StringLiterals;

namespace lagerko {

Robkar::Robkar(Session &s, QWidget *parent) : GoodsCardWindow(s, u"robkar"_s, u"robkar"_s, ArticleBox::Choice, Cells::TypedOver, parent)
{
}

GoodsCard Robkar::build(const QString &magacin, const QString &sifrob, const QDate &od, const QDate &do_, CardKinds kinds)
{
    return robkar(s_.db(), magacin, sifrob, od, do_, kinds);
}

}  // namespace lagerko
