#include "lagerko/forms/core/programforms.h"
#include "lagerko/forms/stock/kroslist.h"
#include "lagerko/forms/stock/nemaslike.h"
#include "lagerko/forms/stock/popisne.h"
#include "lagerko/forms/stock/poruci.h"
#include "lagerko/forms/stock/pretraz.h"
#include "lagerko/forms/stock/trazenaroba.h"
#include "lagerko/forms/stock/upolag.h"

namespace lagerko {

// The goods search aids, the requested goods and the count lists, one line
// per form under the name the menu and the other forms use.
void registerSearchForms(FormRegistry &forms)
{
    forms.add(QStringLiteral("pretraz"), [](Session &s, QWidget *parent) { return new Pretraz(s, parent); });
    forms.add(QStringLiteral("popisne"), [](Session &s, QWidget *parent) { return new Popisne(s, parent); });
    forms.add(QStringLiteral("poruci"), [](Session &s, QWidget *parent) { return new Poruci(s, parent); });
    // no menu bar: opened by its name
    forms.add(QStringLiteral("upolag"), [](Session &s, QWidget *parent) { return new Upolag(s, parent); });
    // opened by the stock list for its current article (m.sifrob, m.nazrob); modal
    forms.add(QStringLiteral("trazenaroba"), [](Session &s, QWidget *parent) -> QWidget * {
        Trazenaroba entry(s, s.m.sifrob, s.m.nazrob, parent);
        entry.exec();
        return nullptr;
    });
    // the notice for the code in m.sifrob that the stock list does not hold
    forms.add(QStringLiteral("nemaslike"), [](Session &s, QWidget *parent) { return new Nemaslike(s, s.m.sifrob, parent); });
    // no menu bar: opened by its name; the code chosen comes back in m.sifrob
    forms.add(QStringLiteral("kroslist"), [](Session &s, QWidget *parent) -> QWidget * {
        Kroslist look(s, parent);
        look.exec();
        return nullptr;
    });
}

}  // namespace lagerko
