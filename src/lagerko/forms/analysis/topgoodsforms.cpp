/*
 * Registers five analysis windows by name, each with a factory that creates its window only when
 * called.
 */
#include "lagerko/forms/analysis/proproiz.h"
#include "lagerko/forms/analysis/toppro.h"
#include "lagerko/forms/analysis/toprob.h"
#include "lagerko/forms/analysis/toprob1.h"
#include "lagerko/forms/analysis/toprob3.h"
#include "lagerko/forms/core/programforms.h"

namespace lagerko {

// The article top lists and the turnover by manufacturer, one line per form.
void registerTopGoodsForms(FormRegistry &forms)
{
    // The session and parent arrive with the call, so the lambdas capture nothing and stay valid
    // after this function returns. A window made with a null parent has no Qt owner to delete it.
    forms.add(QStringLiteral("toprob1"), [](Session &s, QWidget *parent) { return new Toprob1(s, parent); });
    forms.add(QStringLiteral("toprob"), [](Session &s, QWidget *parent) { return new Toprob(s, parent); });
    forms.add(QStringLiteral("toppro"), [](Session &s, QWidget *parent) { return new Toppro(s, parent); });
    forms.add(QStringLiteral("toprob3"), [](Session &s, QWidget *parent) { return new Toprob3(s, parent); });
    forms.add(QStringLiteral("proproiz"), [](Session &s, QWidget *parent) { return new Proproiz(s, parent); });
}

}  // namespace lagerko
