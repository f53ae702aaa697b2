#include "lagerko/forms/core/programforms.h"
#include "lagerko/forms/reports/karsvi.h"
#include "lagerko/forms/reports/partnercard.h"
#include "lagerko/forms/reports/partnerlist.h"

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
}

}  // namespace lagerko
