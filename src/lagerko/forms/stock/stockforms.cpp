#include "lagerko/forms/core/programforms.h"
#include "lagerko/forms/stock/kepu.h"
#include "lagerko/forms/stock/llistad.h"
#include "lagerko/forms/stock/nivel.h"
#include "lagerko/forms/stock/nivelisi1.h"
#include "lagerko/forms/stock/nivprob.h"
#include "lagerko/forms/stock/specniv.h"
#include "lagerko/forms/stock/vpnivel.h"

namespace lagerko {

// One line per form, under the name the menu and the other forms use.
void registerStockForms(FormRegistry &forms)
{
    forms.add(QStringLiteral("nivprob"), [](Session &s, QWidget *parent) { return new Nivprob(s, parent); });
    forms.add(QStringLiteral("kepu"), [](Session &s, QWidget *parent) { return new Kepu(s, parent); });
    forms.add(QStringLiteral("llistad"), [](Session &s, QWidget *parent) { return new Llistad(s, parent); });
    forms.add(QStringLiteral("nivel"), [](Session &s, QWidget *parent) { return new Nivel(s, parent); });
    forms.add(QStringLiteral("specniv"), [](Session &s, QWidget *parent) { return new Specniv(s, parent); });
    forms.add(QStringLiteral("vpnivel"), [](Session &s, QWidget *parent) { return new Vpnivel(s, parent); });
    forms.add(QStringLiteral("vpspecniv"), [](Session &s, QWidget *parent) { return new Vpspecniv(s, parent); });
    // the regeneration has no menu bar: it is opened by its name
    forms.add(QStringLiteral("anivel"), [](Session &s, QWidget *parent) { return new Anivel(s, parent); });
}

}  // namespace lagerko
