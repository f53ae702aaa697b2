#include "lagerko/forms/core/programforms.h"

#include "lagerko/forms/core/azuriraj.h"
#include "lagerko/forms/core/indexiraj.h"
#include "lagerko/forms/core/mlozinka.h"
#include "lagerko/forms/core/radnici.h"
#include "lagerko/forms/masterdata/firma.h"
#include "lagerko/forms/masterdata/komitenti.h"
#include "lagerko/forms/masterdata/magacin1.h"
#include "lagerko/forms/masterdata/zapar.h"
#include "lagerko/forms/sales/brfiskala.h"
#include "lagerko/forms/sales/fiskal.h"
#include "lagerko/forms/sales/gotovina.h"
#include "lagerko/forms/sales/ifakt.h"
#include "lagerko/forms/sales/period.h"
#include "lagerko/forms/sales/specifak.h"

namespace lagerko {

FormRegistry &programForms()
{
    static FormRegistry forms = [] {
        FormRegistry r;
        registerProgramForms(r);
        return r;
    }();
    return forms;
}

// One line per form, under the name the menu and the other forms use.
void registerProgramForms(FormRegistry &forms)
{
    forms.add(QStringLiteral("azuriraj"), [](Session &s, QWidget *parent) { return new Azuriraj(s, parent); });
    forms.add(QStringLiteral("fenix"), [](Session &s, QWidget *parent) -> QWidget * {
        runFenix(s, parent);
        return nullptr;
    });
    forms.add(QStringLiteral("radnici"), [](Session &s, QWidget *parent) { return new Radnici(s, parent); });
    forms.add(QStringLiteral("mlozinka"), [](Session &s, QWidget *parent) { return new Mlozinka(s, parent); });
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
    // partners, warehouses, company data
    forms.add(QStringLiteral("komitenti"), [](Session &s, QWidget *parent) { return new Komitenti(s, parent); });
    forms.add(QStringLiteral("magacin"),
              [](Session &s, QWidget *parent) { return new Magacin1(s, Magacin1::Twin::Magacin, parent); });
    forms.add(QStringLiteral("firma"), [](Session &s, QWidget *parent) { return new Firma(s, parent); });
    forms.add(QStringLiteral("zapar"), [](Session &s, QWidget *parent) { return new Zapar(s, parent); });
    // internal delivery notes and their specification
    forms.add(QStringLiteral("ifakt"), [](Session &s, QWidget *parent) { return new Ifakt(s, parent); });
    forms.add(QStringLiteral("specifak"), [](Session &s, QWidget *parent) { return new Specifak(s, parent); });
}

}  // namespace lagerko
