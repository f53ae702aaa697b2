// The partners, the goods and the services: forms of the menu and pick-lists
// of F1 in a code box.
#include "common/ui/picklists.h"
#include "zuzaro/forms/core/komitenti.h"
#include "zuzaro/forms/core/programforms.h"
#include "zuzaro/forms/core/roba.h"
#include "zuzaro/forms/core/usluge.h"

namespace zuzaro {
namespace {

template <class Form>
ui::PickLists::Opener picked(Session &s)
{
    return [&s](QWidget *parent) { return ProgramRegister::pickFrom<Form>(s, parent); };
}

const AreaForms codeListForms(
    [](FormRegistry &forms) {
        forms.add(QStringLiteral("komitenti"), opened<Komitenti>());
        forms.add(QStringLiteral("roba"), opened<Roba>());
        forms.add(QStringLiteral("usluge"), opened<Usluge>());
    },
    [](Session &s) {
        ui::PickLists &lists = ui::PickLists::program();
        lists.add(QStringLiteral("komitenti"), QStringLiteral("kupdob"), picked<Komitenti>(s));
        lists.add(QStringLiteral("roba"), QStringLiteral("sifrob"), picked<Roba>(s));
        lists.add(QStringLiteral("usluge"), QStringLiteral("sifra"), picked<Usluge>(s));
    });

}  // namespace
}  // namespace zuzaro
