#include "lagerko/forms/core/programforms.h"
#include "lagerko/forms/offers/ponudarg.h"

namespace lagerko {

// The price offer by goods group.
void registerGroupOfferForms(FormRegistry &forms)
{
    forms.add(QStringLiteral("ponudarg"), [](Session &s, QWidget *parent) { return new Ponudarg(s, parent); });
}

}  // namespace lagerko
