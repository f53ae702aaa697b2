#include "lagerko/forms/core/programforms.h"
#include "lagerko/forms/corrections/specvrd.h"
#include "lagerko/forms/corrections/vrd.h"

namespace lagerko {

// One line per form, under the name the menu and the other forms use. The
// lists of stock corrections take no part in the single-job guard.
void registerCorrectionForms(FormRegistry &forms)
{
    forms.add(QStringLiteral("vrd"), [](Session &s, QWidget *parent) { return new Vrd(s, parent); });
    forms.add(QStringLiteral("lom"), [](Session &s, QWidget *parent) { return new Lom(s, parent); });
    forms.add(QStringLiteral("specvrd"), [](Session &s, QWidget *parent) { return new Specvrd(s, parent); });
    forms.add(QStringLiteral("speclom"), [](Session &s, QWidget *parent) { return new Speclom(s, parent); });
}

}  // namespace lagerko
