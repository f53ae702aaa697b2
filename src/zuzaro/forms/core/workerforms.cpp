// The workers register, the company data and the euro rate, as the menu and
// the work order open them.
#include "common/ui/picklists.h"
#include "zuzaro/forms/core/firma.h"
#include "zuzaro/forms/core/kurs.h"
#include "zuzaro/forms/core/programforms.h"
#include "zuzaro/forms/core/radnici.h"

namespace zuzaro {
namespace {

using namespace Qt::StringLiterals;

const AreaForms workerForms(
    [](FormRegistry &forms) {
        forms.add(u"radnici"_s, [](Session &s, QWidget *parent) { return new Radnici(s, parent); });
        forms.add(u"firma"_s, [](Session &s, QWidget *parent) { return new Firma(s, parent); });
        forms.add(u"kurs"_s, [](Session &s, QWidget *parent) { return new Kurs(s, parent); });
    },
    [](Session &s) {
        ui::PickLists::program().add(u"radnici"_s, u"sifra"_s,
                                     [&s](QWidget *parent) { return ProgramRegister::pickFrom<Radnici>(s, parent); });
    });

}  // namespace
}  // namespace zuzaro
