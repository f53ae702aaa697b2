#pragma once

#include "common/app/formregistry.h"
#include "lagerko/proc/session.h"

namespace lagerko {

using FormRegistry = app::FormRegistry<Session>;

// The trade program's forms, filled once by registerProgramForms().
FormRegistry &programForms();

// Adds every form of the trade program to `forms` (and its entries to
// programEntries()): each forms subsystem adds its own, in its own file.
void registerProgramForms(FormRegistry &forms);
void registerCoreForms(FormRegistry &forms);
void registerMasterdataForms(FormRegistry &forms);
void registerReceiptForms(FormRegistry &forms);
void registerSalesForms(FormRegistry &forms);
void registerCorrectionForms(FormRegistry &forms);
void registerReportForms(FormRegistry &forms);
void registerSalesReportForms(FormRegistry &forms);
void registerContactForms(FormRegistry &forms);
void registerOfferForms(FormRegistry &forms);
void registerGroupOfferForms(FormRegistry &forms);
void registerManufacturerExportForms(FormRegistry &forms);
void registerStockForms(FormRegistry &forms);
void registerStockListForms(FormRegistry &forms);
void registerSearchForms(FormRegistry &forms);
void registerAnalysisForms(FormRegistry &forms);
void registerTopGoodsForms(FormRegistry &forms);

}  // namespace lagerko
