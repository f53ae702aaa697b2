/*
 * Builds the registry of forms on first use by calling every subsystem's register function in
 * turn, and registers the pick-lists separately because they need a session.
 */
#include "lagerko/forms/core/programforms.h"

#include "lagerko/forms/shared/programregister.h"

namespace lagerko {

FormRegistry &programForms()
{
    // The static is filled completely before it is returned. A register function must not call
    // programForms() itself, as that would re-enter the initialisation.
    static FormRegistry forms = [] {
        FormRegistry r;
        registerProgramForms(r);
        return r;
    }();
    return forms;
}

void registerProgramForms(FormRegistry &forms)
{
    registerCoreForms(forms);
    registerMasterdataForms(forms);
    registerReceiptForms(forms);
    registerSalesForms(forms);
    registerCorrectionForms(forms);
    registerReportForms(forms);
    registerSalesReportForms(forms);
    registerContactForms(forms);
    registerOfferForms(forms);
    registerGroupOfferForms(forms);
    registerManufacturerExportForms(forms);
    registerStockForms(forms);
    registerStockListForms(forms);
    registerSearchForms(forms);
    registerAnalysisForms(forms);
    registerTopGoodsForms(forms);
}

void registerPickLists(Session &s)
{
    registerCorePickLists(s);
    registerMasterdataPickLists(s);
}

}  // namespace lagerko
