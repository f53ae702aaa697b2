/*
 * Registers the forms of the code registers under their names, together with their pick-lists,
 * through one static AreaForms object built from two functions: one fills the form registry, the
 * other needs a session.
 */
#include "zuzaro/forms/core/codelistforms.h"
#include "zuzaro/forms/core/firma.h"
#include "zuzaro/forms/core/komitenti.h"
#include "zuzaro/forms/core/kurs.h"
#include "zuzaro/forms/core/programforms.h"
#include "zuzaro/forms/core/radnici.h"
#include "zuzaro/forms/core/roba.h"
#include "zuzaro/forms/core/usluge.h"
#include "zuzaro/forms/core/vehicleforms.h"
#include "zuzaro/forms/core/vozila.h"

namespace zuzaro {
namespace {

// The opener captures nothing: each call makes a new Form for the session passed in at that
// moment.
template <class Form>
FormRegistry::Opener opens()
{
    return [](Session &s, QWidget *parent) { return new Form(s, parent); };
}

// The registers the menu's "Sifrarnici" opens, and their pick-lists.
const AreaForms coreForms(
    [](FormRegistry &forms) {
        forms.add(QStringLiteral("komitenti"), opens<Komitenti>());
        forms.add(QStringLiteral("vozila"), opens<Vozila>());
        forms.add(QStringLiteral("radnici"), opens<Radnici>());
        forms.add(QStringLiteral("roba"), opens<Roba>());
        forms.add(QStringLiteral("firma"), opens<Firma>());
        forms.add(QStringLiteral("kurs"), opens<Kurs>());
        forms.add(QStringLiteral("usluge"), opens<Usluge>());
    },
    [](Session &s) {
        // These lists are bound to the session given here, unlike the openers above.
        registerCodeListPickLists(s);
        registerVehiclePickLists(s);
    });

}  // namespace
}  // namespace zuzaro
