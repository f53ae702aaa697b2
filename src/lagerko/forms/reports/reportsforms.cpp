/*
 * Ties eleven form names to factories that make the matching window. Registration builds no
 * window: each factory runs later, with the session and parent it is then given, and returns a new
 * object on every call. A window made with a parent is deleted by Qt along with it; without one
 * the caller has to see to that.
 */
#include "lagerko/forms/core/programforms.h"
#include "lagerko/forms/reports/karsvi.h"
#include "lagerko/forms/reports/partnercard.h"
#include "lagerko/forms/reports/partnergoods.h"
#include "lagerko/forms/reports/partnerlist.h"
#include "lagerko/forms/reports/robkar.h"

namespace lagerko {

// One line per form, under the name the menu and the other forms use.
void registerReportForms(FormRegistry &forms)
{
    forms.add(QStringLiteral("karkom"), [](Session &s, QWidget *parent) { return new Karkom(s, parent); });
    forms.add(QStringLiteral("karkom2"), [](Session &s, QWidget *parent) { return new Karkom2(s, parent); });
    forms.add(QStringLiteral("karsvi"), [](Session &s, QWidget *parent) { return new Karsvi(s, parent); });
    forms.add(QStringLiteral("izfak"), [](Session &s, QWidget *parent) { return new Izfak(s, parent); });
    forms.add(QStringLiteral("topkup"), [](Session &s, QWidget *parent) { return new Topkup(s, parent); });
    forms.add(QStringLiteral("nekupci"), [](Session &s, QWidget *parent) { return new Nekupci(s, parent); });
    forms.add(QStringLiteral("dakupci"), [](Session &s, QWidget *parent) { return new Dakupci(s, parent); });
    forms.add(QStringLiteral("kuprob"), [](Session &s, QWidget *parent) { return new Kuprob(s, parent); });
    // Kuprob and Promkup share one base class, which the second opens with its customer box and
    // the procedure promkup.
    forms.add(QStringLiteral("promkup"), [](Session &s, QWidget *parent) { return new Promkup(s, parent); });
    forms.add(QStringLiteral("robkar"), [](Session &s, QWidget *parent) { return new Robkar(s, parent); });
    forms.add(QStringLiteral("robkup"), [](Session &s, QWidget *parent) { return new Robkup(s, parent); });
}

}  // namespace lagerko
