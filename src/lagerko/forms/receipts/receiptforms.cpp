#include "lagerko/forms/core/programforms.h"
#include "lagerko/forms/receipts/kalkulac.h"
#include "lagerko/forms/receipts/kalkulacu.h"
#include "lagerko/forms/receipts/medju.h"
#include "lagerko/forms/receipts/medju1.h"
#include "lagerko/forms/receipts/speckalk.h"
#include "lagerko/forms/receipts/specmedju.h"
#include "lagerko/forms/receipts/uikalk1.h"
#include "lagerko/forms/receipts/uimskalk.h"
#include "lagerko/forms/receipts/uizavtros.h"
#include "lagerko/forms/shared/programentries.h"

namespace lagerko {

// One line per form, under the name the menu and the other forms use.
void registerReceiptForms(FormRegistry &forms)
{
    // domestic costings and transfers
    forms.add(QStringLiteral("kalkulac"), ProgramDocumentList::opener<Kalkulac>());
    forms.add(QStringLiteral("medju"), ProgramDocumentList::opener<Medju>());
    // import costings and the period specifications of costings and transfers
    forms.add(QStringLiteral("kalkulacu"), ProgramDocumentList::opener<Kalkulacu>());
    forms.add(QStringLiteral("speckalk"), [](Session &s, QWidget *parent) { return new Speckalk(s, parent); });
    forms.add(QStringLiteral("specmedju"), [](Session &s, QWidget *parent) { return new Specmedju(s, parent); });
    // the older receipt forms, opened by no menu: the dependent costs of the
    // costing in m.magacin + m.brdok, and the older transfer list
    forms.add(QStringLiteral("uizavtros"), [](Session &s, QWidget *parent) -> QWidget * {
        Uizavtros(s, s.m.magacin, s.m.brdok, parent).exec();
        return nullptr;
    });
    forms.add(QStringLiteral("medju1"), ProgramDocumentList::opener<Medju1>());
    programEntries().add(QStringLiteral("uikalk1"), [](Session &s, const ui::DocumentContext &c, QWidget *parent) {
        return new Uikalk1(s, c, parent);
    });
    programEntries().add(QStringLiteral("uimskalk"), [](Session &s, const ui::DocumentContext &c, QWidget *parent) {
        return new Uimskalk(s, c, parent);
    });
}

}  // namespace lagerko
