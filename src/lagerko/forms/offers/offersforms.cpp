#include "lagerko/forms/core/programforms.h"
#include "lagerko/forms/offers/ponude.h"
#include "lagerko/forms/offers/uplate.h"

namespace lagerko {

// One line per form, under the name the menu and the other forms use. No
// menu opens the payments register.
void registerOfferForms(FormRegistry &forms)
{
    forms.add(QStringLiteral("ponude"), [](Session &s, QWidget *parent) { return new Ponude(s, parent); });
    forms.add(QStringLiteral("uplate"), [](Session &s, QWidget *parent) { return new Uplate(s, parent); });
}

}  // namespace lagerko
