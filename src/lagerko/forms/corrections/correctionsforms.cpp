#include "lagerko/forms/core/programforms.h"
#include "lagerko/forms/corrections/specvrd.h"
#include "lagerko/forms/corrections/specvrk.h"
#include "lagerko/forms/corrections/vrd.h"
#include "lagerko/forms/corrections/vrk.h"

namespace lagerko {

// One line per form, under the name the menu and the other forms use. The
// lists of stock corrections take no part in the single-job guard.
void registerCorrectionForms(FormRegistry &forms)
{
    forms.add(QStringLiteral("vrd"), [](Session &s, QWidget *parent) { return new Vrd(s, parent); });
    forms.add(QStringLiteral("lom"), [](Session &s, QWidget *parent) { return new Lom(s, parent); });
    forms.add(QStringLiteral("specvrd"), [](Session &s, QWidget *parent) { return new Specvrd(s, parent); });
    forms.add(QStringLiteral("speclom"), [](Session &s, QWidget *parent) { return new Speclom(s, parent); });
    forms.add(QStringLiteral("vrk"), [](Session &s, QWidget *parent) { return new Vrk(s, parent); });
    forms.add(QStringLiteral("kalo"), [](Session &s, QWidget *parent) { return new Kalo(s, parent); });
    forms.add(QStringLiteral("revers"), [](Session &s, QWidget *parent) { return new Revers(s, parent); });
    forms.add(QStringLiteral("specvrk"), [](Session &s, QWidget *parent) { return new Specvrk(s, parent); });
    forms.add(QStringLiteral("speckalo"), [](Session &s, QWidget *parent) { return new Speckalo(s, parent); });
    forms.add(QStringLiteral("specrev"), [](Session &s, QWidget *parent) { return new Specrev(s, parent); });
}

}  // namespace lagerko
