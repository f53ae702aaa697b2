#pragma once

#include "common/ui/registerdescription.h"

#include <QList>
#include <QString>

namespace ui {

// A running total of an entry's lines, shown under its grid.
struct TotalBox {
    QString name{};     // objectName, and its name in DocumentEntry::totals()
    QString caption{};  // "Nabavna vrednost"
    int digits = 15;
    int scale = 2;
    bool typed = false;  // the user may type over it
};

// The buttons of the lines page; an empty caption leaves the button out.
struct EntryButtons {
    QString newLine = QStringLiteral("Unos stavke");
    QString changeLine = QStringLiteral("Izmena stavke");
    QString deleteLine = QStringLiteral("Brisanje stavke");
    QString save = QStringLiteral("Upisi");
    QString cancel = QStringLiteral("Odustani");
};

// What a two-page document entry is, as one designated initializer
// (members in the order they are declared here):
//
//   ui::DocumentEntryDescription{
//       .name = u"uikalk"_s, .title = u"Nabavka u zemlji"_s,
//       .numberCaption = u"Kalkulacija domace robe:"_s,
//       .columns = {{u"rb"_s, u"RB"_s}, {u"sifrob"_s, u"Sifra robe"_s}, {u"kolicina"_s, u"Kolicina"_s}},
//       .totals = {{u"snvre"_s, u"Nabavna vrednost"_s}},
//       .buttons = {.save = u"Upisi kalkulaciju"_s},
//   };
struct DocumentEntryDescription {
    QString name{};   // the form's objectName
    QString title{};  // the caption until the document has its number
    // With the number: "<numberCaption><number> , magacin:<warehouse>".
    QString numberCaption{};
    QString headerPage = QStringLiteral("Zaglavlje");
    QString linesPage = QStringLiteral("Stavke");
    QList<RegisterColumn> columns{};  // the lines grid
    QList<TotalBox> totals{};
    EntryButtons buttons{};
    bool escapeLeaves = true;  // Esc leaves the entry unsaved
};

}  // namespace ui
