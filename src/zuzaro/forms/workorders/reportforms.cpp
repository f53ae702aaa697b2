#include "zuzaro/forms/core/programforms.h"
#include "zuzaro/forms/workorders/adrvoz.h"
#include "zuzaro/forms/workorders/karvoz.h"
#include "zuzaro/forms/workorders/promet.h"
#include "zuzaro/forms/workorders/specfak.h"
#include "zuzaro/forms/workorders/ucrad.h"

namespace zuzaro {
namespace {

using namespace Qt::StringLiterals;

// The workshop's report windows of the "Izvestaji" pad, each modeless.
const AreaForms reportForms([](FormRegistry &forms) {
    forms.add(u"karvoz"_s, opened<Karvoz>());
    forms.add(u"ucrad"_s, opened<Ucrad>());
    forms.add(u"adrvoz"_s, opened<Adrvoz>());
    forms.add(u"promet"_s, opened<Promet>());
    forms.add(u"specfak"_s, opened<Specfak>());
});

}  // namespace
}  // namespace zuzaro
