#pragma once

#include "common/data/registertable.h"
#include "common/ui/field.h"

#include <QColor>

#include <QList>
#include <QString>
#include <QStringList>

namespace ui {

// The boxes of a register below its code box.
using RegisterField = Field;

// One column of the register's list; its width follows the field's.
struct RegisterColumn {
    QString field{};
    QString header{};
    QString tag{};                // a click on the header orders the list by this tag
    bool enterTakesOver = false;  // Enter in this column takes the row over
    bool keepsRow = false;        // after the header click the row shown stays current (else the first row)
    bool editable = false;        // overtyped in place in the list (a logical: ticked)
    bool check = false;           // a number field of 0 or 1 shown as a check box
    // A column that is not the table's own: its values come with the rows
    // from the register (RegisterForm::addDetails), shown as this field of
    // another table ("zalihe.procen").
    QString shownAs{};
};

// The code of a register's rows.
struct RegisterCode {
    QString field{};
    QString caption{};
    QString tag{};               // the code order
    bool typed = false;          // the proposal may be overtyped; a code in use is refused
    QString duplicateMessage{};  // shown then
    int width = 0;               // 0: the field's width
    bool proposed = true;        // "Unos" shows the next code; otherwise the box starts empty
    bool editable = false;       // "Ispravka" may change the code as well
    bool refusedOnLeave = false; // typed: a code in use is refused already as the box is left
    QString leaveMessage{};      // shown as the box is left; duplicateMessage when empty
    QString duplicateTitle = QStringLiteral("Obavestenje");
    bool shown = true;           // a pick-list without boxes leaves the code box out
};
// A register without codes leaves `field` empty: its rows are listed by the
// code's tag and written by stored order alone, and it shows no code box.

// The search by part of a name ("Trazi"); none when field is empty.
struct RegisterSearch {
    QString field{};
    QString tag{};
    QString caption{};
    QString box{};           // the search box's objectName; "trazi" when empty
    bool fromStart = false;  // finds the first key of the tag that begins with the text
    // fromStart: when no key begins with the text, stands on the key that
    // follows it (past the last row when none follows).
    bool orFollowing = false;
    // A repeated press goes on after the row found last, so a second row of
    // an equal name is found as well (otherwise it goes on to a greater name).
    bool reachesEqualNames = false;
};

// What a register is, written as one designated initializer (members named
// in the order they are declared here):
//
//   ui::RegisterDescription{
//       .name = u"grupe1"_s, .title = u"Robne grupe"_s, .table = u"grupa"_s,
//       .code = {.field = u"grupa"_s, .caption = u"Grupa:"_s, .tag = u"grupa"_s, .typed = true,
//                .duplicateMessage = u"Ne mozete uneti postojecu sifru grupe!"_s},
//       .columns = {{u"grupa"_s, u"Grupa"_s, u"grupa"_s, true}, {u"naziv"_s, u"Naziv"_s, u"naziv"_s}},
//       .fields = {{.name = u"naziv"_s, .caption = u"Naziv:"_s}},
//       .search = {u"naziv"_s, u"naziv"_s, u"Grupa:"_s},
//   };
struct RegisterDescription {
    QString name{};  // the form's objectName
    QString title{};
    QString table{};
    RegisterCode code{};
    QList<RegisterColumn> columns{};
    QList<RegisterField> fields{};
    RegisterSearch search{};
    QList<RegisterSearch> moreSearches{};  // each with its own box and "Trazi"
    int boxRows = 8;  // boxes per column of the panel below the list
    bool takesOver = true;  // "Preuzmi" shown: the register hands a row over
    // The background of a row of the list; an invalid colour for the plain one.
    std::function<QColor(const data::RegisterRecord &)> rowColour{};
};

}  // namespace ui
