/*
 * Registers the analysis windows with the form registry, each as a name and a function that builds
 * the window for a given session and parent.
 */
#include "lagerko/forms/analysis/grafik.h"
#include "lagerko/forms/analysis/promdan.h"
#include "lagerko/forms/analysis/promkupgod.h"
#include "lagerko/forms/analysis/topgroups.h"
#include "lagerko/forms/core/programforms.h"

namespace lagerko {

// One line per form, under the name the menu and the other forms use.
void registerAnalysisForms(FormRegistry &forms)
{
    // showGrafik looks for the open chart window and opens a new one by this name, so both places
    // must use the same text.
    forms.add(QStringLiteral("grafik"), [](Session &s, QWidget *parent) { return new Grafik(s, parent); });
    forms.add(QStringLiteral("promdan"), [](Session &s, QWidget *parent) { return new Promdan(s, parent); });
    forms.add(QStringLiteral("promkupgod"), [](Session &s, QWidget *parent) { return new Promkupgod(s, parent); });
    forms.add(QStringLiteral("topgrup"), [](Session &s, QWidget *parent) { return new Topgrup(s, parent); });
    forms.add(QStringLiteral("topgrupe"), [](Session &s, QWidget *parent) { return new Topgrupe(s, parent); });
    // Several names here differ by a letter or two, and a swapped pair would still compile.
    forms.add(QStringLiteral("topgrupek1"), [](Session &s, QWidget *parent) { return new Topgrupek1(s, parent); });
    forms.add(QStringLiteral("topgrupek"), [](Session &s, QWidget *parent) { return new Topgrupek(s, parent); });
}

}  // namespace lagerko
