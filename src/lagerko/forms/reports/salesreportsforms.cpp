/*
 * Ties six form names to factories that make the matching sales report. The factories capture
 * nothing and take the session and parent as arguments, so they can be kept and called after this
 * function has returned. The names are lookup keys: changing one means changing whoever opens the
 * form by it.
 */
#include "lagerko/forms/core/programforms.h"
#include "lagerko/forms/reports/goodsonoutput.h"
#include "lagerko/forms/reports/para4.h"
#include "lagerko/forms/reports/salesbyquantity.h"
#include "lagerko/forms/reports/slowgoods.h"

namespace lagerko {

// The sales reports: goods on output, paragons, sales by quantity, slow-moving and new goods.
void registerSalesReportForms(FormRegistry &forms)
{
    forms.add(QStringLiteral("robizl"), [](Session &s, QWidget *parent) { return new Robizl(s, parent); });
    forms.add(QStringLiteral("robizl2"), [](Session &s, QWidget *parent) { return new Robizl2(s, parent); });
    forms.add(QStringLiteral("prokol"), [](Session &s, QWidget *parent) { return new Prokol(s, parent); });
    forms.add(QStringLiteral("nekurentna"), [](Session &s, QWidget *parent) { return new Nekurentna(s, parent); });
    forms.add(QStringLiteral("novaroba"), [](Session &s, QWidget *parent) { return new Novaroba(s, parent); });
    forms.add(QStringLiteral("para4"), [](Session &s, QWidget *parent) { return new Para4(s, parent); });
}

}  // namespace lagerko
