#include "zuzaro/forms/core/programforms.h"
#include "zuzaro/forms/stock/azuriraj.h"
#include "zuzaro/forms/stock/llista.h"
#include "zuzaro/forms/stock/robkar.h"

namespace zuzaro {
namespace {

using namespace Qt::StringLiterals;

// The older forms over the trade stock, opened by no menu entry.
const AreaForms stockForms([](FormRegistry &forms) {
    forms.add(u"azuriraj"_s, opened<Azuriraj>());
    forms.add(u"llista"_s, opened<Llista>());
    forms.add(u"robkar"_s, opened<Robkar>());
});

}  // namespace
}  // namespace zuzaro
