#pragma once

#include <QString>
#include <QVariantMap>

namespace ui {

// One document of a warehouse: its header table, warehouse and number.
struct DocumentKey {
    QString table;
    QString warehouse;
    QString number;  // empty for a new document until its number is drawn
};

// What a document list hands the entry it opens, and what the entry keeps
// of its own document for as long as it is open: every open entry has its
// own, so two open windows never take each other's number or warehouse.
struct DocumentContext {
    enum class Mode { New, Change };
    Mode mode = Mode::New;
    DocumentKey key;
    QVariantMap listRow;  // the list's row of a document opened for change
};

}  // namespace ui
