#pragma once

#include "common/ui/registerdescription.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <functional>

namespace ui {

// Where a document list stands after it is filled again.
enum class ListStand {
    First,
    Last,
    Document,  // on the row of the document just handled (else the last row)
};

// A button of a document list and the part of the shell it runs.
struct ListButton {
    enum class Action { New, Change, Delete, Print, Find, Lock, Post };
    Action action = Action::New;
    QString caption{};
    bool always = false;  // shown before the first "Prikaži" too
};

// "Nova", "Izmena", "Brisanje", "Stampanje", "Nadji dokument",
// "Otključaj Zaključaj" after the first "Prikaži"; "Proknjiži u GK" always.
QList<ListButton> standardListButtons();

// What a document list is, as one designated initializer (members in the
// order they are declared here):
//
//   ui::DocumentListDescription{
//       .name = u"kalkulac"_s, .title = u"kalkulacije domace"_s,
//       .columns = {{u"brdok"_s, u"Brdok"_s, u"brdok"_s}, {u"datum"_s, u"Datum"_s, u"datum"_s},
//                   {u"zakljucan"_s, u"Zakljucan"_s, {}, false, true}},
//   };
struct DocumentListDescription {
    QString name{};   // the form's objectName
    QString title{};
    // The grid; a column's tag: a click on its header orders the list by it.
    QList<RegisterColumn> columns{};
    QString order = QStringLiteral("brdok");  // the order "Prikaži" shows
    ListStand afterFill = ListStand::Last;
    ListStand afterEntry = ListStand::Document;  // after an entry it opened has closed
    ListStand afterOrder = ListStand::First;     // after a click on a header
    QList<ListButton> buttons = standardListButtons();
    QString numberField = QStringLiteral("brdok");  // the document's number in a row
    QString numberTag = QStringLiteral("brdok");    // the order in which "Nadji" finds a number
    // A right click on the check of these columns opens their shortcut menu.
    QString lockField = QStringLiteral("zakljucan");
    QString postedField = QStringLiteral("knjizen");
    // A right click on any cell of a row opens its shortcut menu.
    bool menuOnEveryCell = false;
    // A row's background (an invalid colour: the grid's own).
    std::function<QColor(const QVariantMap &row)> rowColour{};
    QString warehouseCaption = QStringLiteral("Magacin:");
    QString warehousePickList = QStringLiteral("magacin");
    int warehouseWidth = 5;
    // An emptied warehouse box empties the list's warehouse; otherwise an
    // empty box keeps the warehouse chosen before.
    bool emptyBoxClearsWarehouse = false;
    // No warehouse box and no "Prikaži": the list shows all its documents
    // when it opens (showDocuments()).
    bool warehouseBox = true;
    // The entries the list opens are modal over it; otherwise they run beside it.
    bool modalEntries = true;
};

}  // namespace ui
