/*
 * Connects form names with the code that opens each form, and gives the worker code its pick-list.
 * Nothing is opened at registration; the stored lambdas do that when called.
 */
#include "lagerko/forms/core/azuriraj.h"
#include "lagerko/forms/core/indexiraj.h"
#include "lagerko/forms/core/mlozinka.h"
#include "lagerko/forms/core/programforms.h"
#include "lagerko/forms/shared/programregister.h"
#include "lagerko/forms/core/radnici.h"

#include "common/ui/picklists.h"

namespace lagerko {

// One line per form, under the name the menu and the other forms use.
void registerCoreForms(FormRegistry &forms)
{
    forms.add(QStringLiteral("azuriraj"), [](Session &s, QWidget *parent) { return new Azuriraj(s, parent); });
    // The reindexing runs to its end and closes its own window, so there is no widget to return.
    // FormOpener returns void, so the result is dropped in any case.
    forms.add(QStringLiteral("fenix"), [](Session &s, QWidget *parent) -> QWidget * {
        runFenix(s, parent);
        return nullptr;
    });
    forms.add(QStringLiteral("radnici"), [](Session &s, QWidget *parent) { return new Radnici(s, parent); });
    forms.add(QStringLiteral("mlozinka"), [](Session &s, QWidget *parent) { return new Mlozinka(s, parent); });
}

void registerCorePickLists(Session &s)
{
    // The lambda keeps a reference to the session, which must stay alive as long as this pick-list
    // can be opened.
    ui::PickLists::program().add(QStringLiteral("radnici"), QStringLiteral("sifra"),
                                 [&s](QWidget *parent) { return ProgramRegister::pickFrom<Radnici>(s, parent); });
}

}  // namespace lagerko
