#include "lagerko/forms/analysis/korpivo.h"
#include "lagerko/forms/core/programforms.h"

namespace lagerko {

// The per-manufacturer sales export and the order script; no menu entry opens them.
void registerManufacturerExportForms(FormRegistry &forms)
{
    forms.add(QStringLiteral("korpivo"), [](Session &s, QWidget *parent) { return new Korpivo(s, parent); });
    forms.add(QStringLiteral("porudzbenica"), [](Session &s, QWidget *parent) { return new Porudzbenica(s, parent); });
}

}  // namespace lagerko
