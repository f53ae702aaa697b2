/*
 * Reports vehicles together with a name and address, narrowed by the make and type boxes. The
 * constructor hands the base the whole description, and makeRows leaves the selection to the free
 * function adrvoz.
 */
#include "zuzaro/forms/workorders/adrvoz.h"

#include "common/ui/boxpanel.h"
#include "zuzaro/proc/workorders/reports.h"

#include <QLineEdit>

namespace zuzaro {

using namespace Qt::StringLiterals;

Adrvoz::Adrvoz(Session &s, QWidget *parent)
    : WorkshopReport(s,
                     {.name = u"adrvoz"_s,
                      .title = u"Adresa vozila"_s,
                      .columns = {{u"sifra"_s, u"Sifra"_s},
                                  {u"marka"_s, u"Marka"_s},
                                  {u"tip"_s, u"Tip"_s},
                                  {u"registra"_s, u"Registra"_s},
                                  {u"naziv"_s, u"Naziv"_s},
                                  {u"naziv1"_s, u"Naziv1"_s},
                                  {u"adresa"_s, u"Adresa"_s},
                                  {u"mesto"_s, u"Mesto"_s}},
                      .layout = u"ADRVOZ"_s,
                      .printCaption = u"Stampa"_s},
                     u"adrvoz"_s, parent)
{
    // The parameter panel belongs to the base, so the boxes can be added only once it is
    // constructed.
    marka_ = parameters().text(u"marka"_s, u"Marka:"_s);
    tip_ = parameters().text(u"tip"_s, u"Tip:"_s);
    marka_->setFocus();
}

QList<QVariantMap> Adrvoz::makeRows()
{
    // Takes both the service and the trade container.
    return adrvoz(s_.service(), s_.trade(), marka_->text(), tip_->text());
}

}  // namespace zuzaro
