#include "common/ui/picklists.h"
#include "zuzaro/forms/core/programforms.h"
#include "zuzaro/forms/receipts/kalkulac.h"
#include "zuzaro/forms/receipts/tradepicklists.h"
#include "zuzaro/forms/receipts/uplate.h"

namespace zuzaro {
namespace {

using namespace Qt::StringLiterals;

// The older goods-receipt costings and the payments register, opened by no
// menu: the costing list (the entry opens only from it), the payments, and
// the warehouse and tariff pick-lists of F1 in the entry's boxes.
const AreaForms receiptForms(
    [](FormRegistry &forms) {
        forms.add(u"kalkulac"_s, [](Session &s, QWidget *parent) { return new Kalkulac(s, parent); });
        forms.add(u"uplate"_s, [](Session &s, QWidget *parent) { return new Uplate(s, parent); });
    },
    [](Session &s) {
        ui::PickLists &lists = ui::PickLists::program();
        lists.add(u"magacin"_s, u"magacin"_s, [&s](QWidget *parent) { return ProgramRegister::pickFrom<Magacini>(s, parent); });
        lists.add(u"tarife"_s, u"sifra"_s, [&s](QWidget *parent) { return ProgramRegister::pickFrom<Tarife>(s, parent); });
    });

}  // namespace
}  // namespace zuzaro
