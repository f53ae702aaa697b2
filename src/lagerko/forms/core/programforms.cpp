#include "lagerko/forms/core/programforms.h"

#include "lagerko/forms/core/azuriraj.h"
#include "lagerko/forms/core/indexiraj.h"
#include "lagerko/forms/core/mlozinka.h"
#include "lagerko/forms/core/radnici.h"
#include "lagerko/forms/masterdata/roba.h"
#include "lagerko/forms/masterdata/sklop.h"
#include "lagerko/forms/masterdata/vozila.h"
#include "lagerko/forms/masterdata/zamena.h"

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
    // goods
    forms.add(QStringLiteral("roba"), [](Session &s, QWidget *parent) { return new Roba(s, parent); });
    forms.add(QStringLiteral("vozila"), [](Session &s, QWidget *parent) { return new Vozila(s, parent); });
    forms.add(QStringLiteral("sklop"), [](Session &s, QWidget *parent) { return new Sklop(s, parent); });
    forms.add(QStringLiteral("zamena"), [](Session &s, QWidget *parent) { return new Zamena(s, parent); });
}

}  // namespace lagerko
