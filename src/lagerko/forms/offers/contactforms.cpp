#include "lagerko/forms/core/programforms.h"
#include "lagerko/forms/offers/konkup.h"

namespace lagerko {

// The customer contact, under the name the menu uses.
void registerContactForms(FormRegistry &forms)
{
    forms.add(QStringLiteral("konkup"), [](Session &s, QWidget *parent) { return new Konkup(s, parent); });
}

}  // namespace lagerko
