/*
 * Lists the articles sold with the quantity and value that may be written off for them, using a
 * coefficient typed in next to the base window's boxes. makeRows passes the manufacturer, the
 * period and the coefficient to the calculation and keeps its result in allowance_. Both totals
 * come from there, so they belong to the last makeRows and not to the rows given to totals.
 */
#include "lagerko/forms/analysis/toprob3.h"

#include "common/ui/boxpanel.h"
#include "common/ui/datebox.h"
#include "common/ui/numberbox.h"

namespace lagerko {

using namespace Qt::StringLiterals;
using core::Decimal;

Toprob3::Toprob3(Session &s, QWidget *parent)
    : ArticleSalesWindow(
          s,
          {.name = u"toprob3"_s,
           .title = u"Top lista robe za kalo rastur i lom"_s,
           .columns = {{u"sifrob"_s, u"Sifra robe"_s, u"sifrob"_s}, {u"nazrob"_s, u"Naziv robe"_s, u"nazrob"_s},
                       {u"jm"_s, u"Jm"_s}, {u"ncena"_s, u"Nab.cena"_s}, {u"kolicina"_s, u"Kolicina"_s, u"kolicina"_s},
                       {u"vrednost"_s, u"Vrednost"_s, u"vrednost"_s}, {u"okolicina"_s, u"Lom.kolicina"_s},
                       {u"ovrednost"_s, u"Lom.vrednost"_s}},
           .totals = {{u"t"_s, {}, 14, 5}, {u"w"_s, {}, 14, 5}},
           .layout = u"toprob3"_s,
           .printCaption = u"Stampa"_s,
           .clicks = ui::HeaderClicks::Tagged,
           .exported = {.caption = u"Export u excel"_s,
                        .name = u"otpis"_s,
                        .fields = {u"sifrob"_s, u"nazrob"_s, u"jm"_s, u"ncena"_s, u"kolicina"_s, u"vrednost"_s,
                                   u"okolicina"_s, u"ovrednost"_s},
                        .toldTitle = exportTitle(),
                        .told = u"Napravljena je lista otpis.XLS"_s}},
          [&s] {
              // the purchase price shown at 5 decimals
              data::Table t = s.scratch->schema().at(u"toprob2"_s);
              // The table is a copy, so the new scale of ncena applies to this list alone and the
              // session's schema stays as it is.
              for (data::Field &f : t.fields)
                  if (f.name == u"ncena")
                      f.scale = 5;
              return t;
          }(),
          parent)
{
    koef_ = parameters().number(u"koef"_s, u"Koef:"_s, 8, 5);
    koef_->setValue(Decimal());
    // The base constructor has already placed its boxes, so Tab is told here to go on from the end
    // date to the coefficient.
    setTabOrder(do_, koef_);
}

QList<QVariantMap> Toprob3::makeRows()
{
    allowance_ = toprob3(s_.db(), proizvod(), od_->date(), do_->date(), koef_->value());
    return allowance_.rows;
}

QVariantMap Toprob3::values() const
{
    QVariantMap v = ArticleSalesWindow::values();
    // Decimal is not one of QVariant's built-in types, so it has to be wrapped with fromValue.
    v.insert(u"koef"_s, QVariant::fromValue(koef_->value()));
    return v;
}

QHash<QString, Decimal> Toprob3::totals(const QList<QVariantMap> &) const
{
    return {{u"t"_s, allowance_.t}, {u"w"_s, allowance_.w}};
}

}  // namespace lagerko
