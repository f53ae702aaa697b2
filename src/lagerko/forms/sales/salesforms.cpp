#include "lagerko/forms/core/programforms.h"
#include "lagerko/forms/sales/brfiskala.h"
#include "lagerko/forms/sales/fakt.h"
#include "lagerko/forms/sales/fakto.h"
#include "lagerko/forms/sales/fiskal.h"
#include "lagerko/forms/sales/gotovina.h"
#include "lagerko/forms/sales/ifakt.h"
#include "lagerko/forms/sales/period.h"
#include "lagerko/forms/sales/specfak.h"
#include "lagerko/forms/sales/specfako.h"
#include "lagerko/forms/sales/specifak.h"

namespace lagerko {

// One line per form, under the name the menu and the other forms use.
void registerSalesForms(FormRegistry &forms)
{
    // receipts for the fiscal printer and the till, over the document the
    // caller set in m.tipfak, m.magacin, m.brdok and the line buffer; the
    // modal ones return when they close
    forms.add(QStringLiteral("fiskal"), [](Session &s, QWidget *parent) -> QWidget * {
        Fiskal(s, ReceiptScreen::documentReceipt(s), parent).exec();
        return nullptr;
    });
    forms.add(QStringLiteral("gotovina"), [](Session &s, QWidget *parent) {
        return new Gotovina(s, ReceiptScreen::documentReceipt(s), parent);
    });
    forms.add(QStringLiteral("brfiskala"), [](Session &s, QWidget *parent) -> QWidget * {
        Brfiskala(s, parent).exec();
        return nullptr;
    });
    forms.add(QStringLiteral("period"), [](Session &s, QWidget *parent) { return new Period(s, parent); });
    // goods invoices: the list (its entry opens from it) and the specification
    forms.add(QStringLiteral("fakt"), ProgramDocumentList::opener<Fakt>());
    forms.add(QStringLiteral("specfak"), [](Session &s, QWidget *parent) { return new Specfak(s, parent); });
    // service invoices: the list and its period specification
    forms.add(QStringLiteral("fakto"), ProgramDocumentList::opener<Fakto>());
    forms.add(QStringLiteral("specfako"), [](Session &s, QWidget *parent) { return new Specfako(s, parent); });
    // internal delivery notes and their specification
    forms.add(QStringLiteral("ifakt"), [](Session &s, QWidget *parent) { return new Ifakt(s, parent); });
    forms.add(QStringLiteral("specifak"), [](Session &s, QWidget *parent) { return new Specifak(s, parent); });
}

}  // namespace lagerko
