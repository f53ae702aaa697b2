#include "lagerko/forms/core/programforms.h"
#include "lagerko/forms/stock/llista.h"
#include "lagerko/forms/stock/maloprod.h"

namespace lagerko {

// The stock list and the retail price list, under the names the menu and
// the other forms use.
void registerStockListForms(FormRegistry &forms)
{
    forms.add(QStringLiteral("llista"), [](Session &s, QWidget *parent) { return new Llista(s, parent); });
    // no menu bar: opened by its name
    forms.add(QStringLiteral("maloprod"), [](Session &s, QWidget *parent) { return new Maloprod(s, parent); });
}

}  // namespace lagerko
