#include "lagerko/forms/core/programforms.h"

#include "lagerko/forms/core/azuriraj.h"
#include "lagerko/forms/core/indexiraj.h"
#include "lagerko/forms/core/mlozinka.h"
#include "lagerko/forms/core/radnici.h"
#include "lagerko/forms/masterdata/firma.h"
#include "lagerko/forms/masterdata/komitenti.h"
#include "lagerko/forms/masterdata/magacin1.h"
#include "lagerko/forms/masterdata/zapar.h"

namespace lagerko {

FormRegistry &programForms()
{
    static FormRegistry forms = [] {
        FormRegistry r;
        registerProgramForms(r);
        return r;
    }();
    return forms;
}

// One line per form, under the name the menu and the other forms use.
void registerProgramForms(FormRegistry &forms)
{
    forms.add(QStringLiteral("azuriraj"), [](Session &s, QWidget *parent) { return new Azuriraj(s, parent); });
    forms.add(QStringLiteral("fenix"), [](Session &s, QWidget *parent) -> QWidget * {
        runFenix(s, parent);
        return nullptr;
    });
    forms.add(QStringLiteral("radnici"), [](Session &s, QWidget *parent) { return new Radnici(s, parent); });
    forms.add(QStringLiteral("mlozinka"), [](Session &s, QWidget *parent) { return new Mlozinka(s, parent); });
    // partners, warehouses, company data
    forms.add(QStringLiteral("komitenti"), [](Session &s, QWidget *parent) { return new Komitenti(s, parent); });
    forms.add(QStringLiteral("magacin"),
              [](Session &s, QWidget *parent) { return new Magacin1(s, Magacin1::Twin::Magacin, parent); });
    forms.add(QStringLiteral("firma"), [](Session &s, QWidget *parent) { return new Firma(s, parent); });
    forms.add(QStringLiteral("zapar"), [](Session &s, QWidget *parent) { return new Zapar(s, parent); });
}

}  // namespace lagerko
