#include "lagerko/forms/analysis/grafik.h"
#include "lagerko/forms/analysis/promkupgod.h"
#include "lagerko/forms/core/programforms.h"

namespace lagerko {

// One line per form, under the name the menu and the other forms use.
void registerAnalysisForms(FormRegistry &forms)
{
    forms.add(QStringLiteral("grafik"), [](Session &s, QWidget *parent) { return new Grafik(s, parent); });
    forms.add(QStringLiteral("promkupgod"), [](Session &s, QWidget *parent) { return new Promkupgod(s, parent); });
}

}  // namespace lagerko
