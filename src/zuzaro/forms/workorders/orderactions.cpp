/*
 * Runs the document buttons of one order: confirm, prepare the data, then preview the print or
 * open the receipt dialog. Each step can end the action, and the later ones are then skipped.
 */
#include "zuzaro/forms/workorders/orderactions.h"

#include "common/app/formregistry.h"
#include "common/core/apperror.h"
#include "common/print/printing.h"
#include "zuzaro/forms/core/fiskal.h"
#include "zuzaro/forms/core/questions.h"

namespace zuzaro {
namespace {

using namespace Qt::StringLiterals;

// An absent print ends quietly with false, while an AppError is shown as a message. Other
// exceptions pass through to the caller.
bool previewed(Session &s, const std::optional<OrderPrint> &p, QWidget *parent)
{
    if (!p)
        return false;
    try {
        print::preview(p->layout, p->rows, p->values, parent);
    } catch (const core::AppError &e) {
        s.ui().message(u"Upozorenje"_s, e.message());
        return false;
    }
    return true;
}

}  // namespace

bool printOrderDocument(Session &s, const QString &broj, OrderDocument d, QWidget *parent)
{
    if (!upitaj1(s, parent))
        return false;
    // Numbering comes before documentPrint(), so the print can carry the number. A preview that
    // fails afterwards does not undo it.
    if (!numberOrder(s, broj, d))
        return false;
    return previewed(s, documentPrint(s, broj, d), parent);
}

bool printOrder(Session &s, const QString &broj, OrderPrintKind kind, QWidget *parent)
{
    return previewed(s, orderPrint(s, broj, kind), parent);
}

QWidget *fiscalReceiptOfOrder(Session &s, const QString &broj, QWidget *parent)
{
    // Reset before the first question, so a refusal also leaves 0.
    s.m.fiskalni = 0;
    if (!upitaj1(s, parent))
        return nullptr;
    if (const QString first = fiscalReceiptOf(s, broj); !first.isEmpty()
        && !s.ui().question(u"Pitanje"_s, u"Za nalog %1 je vec poslat fiskalni racun (zahtev %2).\n"
                                          u"Da li zaista saljete jos jedan?"_s.arg(broj.trimmed(), first)))
        return nullptr;
    const std::optional<QList<HandOverRow>> rows = prepareFiscalReceipt(s, broj);
    if (!rows)
        return nullptr;
    auto *dialog = new Fiskal(s, FiscalReceipt(broj, *rows), parent);
    app::showForm(dialog);
    return dialog;
}

}  // namespace zuzaro
