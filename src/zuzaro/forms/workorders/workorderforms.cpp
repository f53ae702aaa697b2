#include "zuzaro/forms/core/programforms.h"
#include "zuzaro/forms/workorders/nalog.h"

namespace zuzaro {
namespace {

using namespace Qt::StringLiterals;

// The work-order register from the menu pad "Radni nalog"; the entry opens
// only from the register.
const AreaForms workOrderForms([](FormRegistry &forms) {
    forms.add(u"nalog"_s, [](Session &s, QWidget *parent) { return new Nalog(s, parent); });
});

}  // namespace
}  // namespace zuzaro
