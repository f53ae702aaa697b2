#include "lagerko/forms/core/programforms.h"
#include "lagerko/forms/reports/karsvi.h"
#include "lagerko/forms/reports/partnercard.h"

namespace lagerko {

// One line per form, under the name the menu and the other forms use.
void registerReportForms(FormRegistry &forms)
{
    forms.add(QStringLiteral("karkom"), [](Session &s, QWidget *parent) { return new Karkom(s, parent); });
    forms.add(QStringLiteral("karkom2"), [](Session &s, QWidget *parent) { return new Karkom2(s, parent); });
    forms.add(QStringLiteral("karsvi"), [](Session &s, QWidget *parent) { return new Karsvi(s, parent); });
}

}  // namespace lagerko
