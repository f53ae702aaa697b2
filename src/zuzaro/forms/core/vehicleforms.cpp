#include "common/ui/picklists.h"
#include "zuzaro/forms/core/programforms.h"
#include "zuzaro/forms/core/vozila.h"

namespace zuzaro {
namespace {

using namespace Qt::StringLiterals;

// The vehicle register from the menu, and as the pick-list of F1 in the
// vehicle-code boxes of the work order and the vehicle card.
const AreaForms vehicleForms(
    [](FormRegistry &forms) {
        forms.add(u"vozila"_s, [](Session &s, QWidget *parent) { return new Vozila(s, parent); });
    },
    [](Session &s) {
        ui::PickLists::program().add(u"vozila"_s, u"sifra"_s, [&s](QWidget *parent) {
            return ProgramRegister::pickFrom<Vozila>(s, parent);
        });
    });

}  // namespace
}  // namespace zuzaro
