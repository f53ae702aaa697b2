#pragma once

#include "common/data/schema.h"
#include "common/ui/registerdescription.h"

#include <QList>
#include <QString>
#include <QStringList>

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
//       .header = {{.name = u"datum"_s, .caption = u"Datum:"_s, .kind = ui::Field::Kind::Date}},
//       .lines = {{.name = u"kolicina"_s, .caption = u"Kolicina:"_s, .kind = ui::Field::Kind::Number}},
//       .lineWrittenBy = u"kolicina"_s,
//       .columns = {{u"rb"_s, u"RB"_s}, {u"sifrob"_s, u"Sifra robe"_s}, {u"kolicina"_s, u"Kolicina"_s}},
//       .totals = {{u"snvre"_s, u"Nabavna vrednost"_s}},
//       .buttons = {.save = u"Upisi kalkulaciju"_s},
//   };
struct DocumentEntryDescription {
    QString name{};   // the form's objectName
    QString title{};  // the caption until the document has its number
    // With the number: "<numberCaption><number> , magacin:<warehouse>".
    QString numberCaption{};
    // The boxes of the two pages, named as the members of the session's
    // header and line structs; the shell fills them from the session and
    // hands them back to it.
    QList<Field> header{};
    QList<Field> lines{};
    // The line box whose leaving writes the typed line to the line store.
    QString lineWrittenBy{};
    QString headerPage = QStringLiteral("Zaglavlje");
    // Empty: no built-in lines page (the entry adds its own pages).
    QString linesPage = QStringLiteral("Stavke");
    QList<RegisterColumn> columns{};  // the lines grid
    QList<TotalBox> totals{};
    EntryButtons buttons{};
    bool escapeLeaves = true;  // Esc leaves the entry unsaved
    // Without the built-in lines page: the pages (objectNames) on which the
    // save and "Odustani" are shown; empty: on every page.
    QStringList saveOn{};
    bool f8DeletesLine = true;  // F8 deletes the current line
    // The header table's fields (widths, scales of the header boxes).
    const ::data::Table *headerTable = nullptr;
};

}  // namespace ui
