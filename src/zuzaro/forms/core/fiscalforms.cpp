// The fiscal reports and receipts of the menu.
#include "zuzaro/forms/core/programforms.h"
#include "zuzaro/forms/core/sfiskalni.h"
#include "zuzaro/proc/core/fiscal.h"

namespace zuzaro {
namespace {

using namespace Qt::StringLiterals;

// Registration maps each form name to a factory. A factory may do its work on the spot and return
// nullptr, which means there is no window to show.
const AreaForms fiscalForms([](FormRegistry &forms) {
    forms.add(u"fispre35"_s, [](Session &s, QWidget *) -> QWidget * {
        fispre35(s);
        return nullptr;
    });
    forms.add(u"fisdne35"_s, [](Session &s, QWidget *) -> QWidget * {
        fisdne35(s);
        return nullptr;
    });
    forms.add(u"sfiskalni"_s, [](Session &s, QWidget *parent) -> QWidget * { return new Sfiskalni(s, parent); });
    // This entry and the next share one window class, TillQuestion. They differ in the form name,
    // the title and the cmd file name handed to it, so another question of this kind needs just
    // another entry.
    forms.add(u"fiskalni"_s, [](Session &s, QWidget *parent) -> QWidget * {
        return new TillQuestion(s, u"fiskalni"_s, u"Dnevni fiskalni izveštaj"_s, u"cmd3.txt"_s, parent);
    });
    forms.add(u"briart"_s, [](Session &s, QWidget *parent) -> QWidget * {
        return new TillQuestion(s, u"briart"_s, u"Brisanje artikala iz kase"_s, u"cmd7.txt"_s, parent);
    });
});

}  // namespace
}  // namespace zuzaro
