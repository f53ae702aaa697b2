#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>

namespace ui {

// A code box whose code is a row of another table: looked up when the box
// is left, its name shown beside it (registers).
struct RegisterLookup {
    QString table{};      // "grupa"
    QString codeField{};  // "grupa"
    QString nameField{};  // "naziv"
    QString nameBox{};    // the objectName of the name beside the box ("nazgru")
    QString title{};      // of the refusal
    QString missing{};    // the refusal of a code no row has; an empty box is accepted
};

// What the look-up of a typed code found: the values of the boxes that show
// the record (by field name, the code's own box among them where it shows
// the stored form), or that the code is refused.
struct CodeFound {
    bool found = true;
    QVariantMap shows{};
    QString refusal{};  // what the box says; empty when the look-up has told the user itself

    static CodeFound of(QVariantMap shows) { return {true, std::move(shows), {}}; }
    static CodeFound refused(QString why = {}) { return {false, {}, std::move(why)}; }
};
using CodeLookup = std::function<CodeFound(const QString &code)>;

// A cell of a grid of boxes on a page: the group box named `grid`, made
// where the first box of it comes (see BoxPanel::grid).
struct GridCell {
    QString grid{};
    int row = 0;
    int column = 0;
};

// One box of a register, a document entry or a report window, named as the
// field of the struct or table it stands for. Widths and decimals come from
// the table's field of the same name unless given.
struct Field {
    enum class Kind {
        Text,     // a line of text; with `letters` one character of them ("DN")
        Lines,    // a text of several lines (never turned to capitals)
        Code,     // a code whose pick-list F1 opens (pickList), looked up by `find` or `lookup`
        Number,   // a whole number, an amount or a quantity at the field's scale
        Date,     // dd.mm.yyyy
        Logical,  // a check box (a field L, or N 1 holding 0 or 1)
        Secret,   // a password: shown as stars, stored as encode() makes it
        Choice,   // one of `choices`, stored as its place (1 for the first; 0 none)
    };
    QString name{};         // the field, and the box's objectName
    QString caption{};      // "Ime:"
    Kind kind = Kind::Text;
    bool capitals = true;   // text, code, secret: letters turned to capitals as they are typed
    QString inputMask{};    // text typed into a pattern ("000/000-000000000000")
    QString pickList{};     // Code: the pick-list of F1
    bool negative = false;  // Number: may be below zero
    int width = 0;          // characters that may be typed (Number: digits); 0: the field's width
    QStringList choices{};  // Choice: the captions of its radio buttons
    // Secret: the stored form of what was typed. The box never shows a stored
    // value; left empty in an edit, the stored value stays as it is.
    std::function<QString(const QString &typed)> encode{};
    RegisterLookup lookup{};  // Code of a register: none when lookup.table is empty
    QString letters{};        // Text: one character of these ("DN"), never left empty
    QString lettersRefusal{}; // what such a box says when it is left without one; none: it keeps the focus quietly
    QString initial{};        // what a new record or line puts into the box
    bool readOnly = false;    // shown, never typed into
    int scale = -1;           // Number: decimals; -1: the field's
    bool newColumn = false;   // the box begins a new column of its page
    // Code of an entry: looks the typed code up when the box is left or a
    // row is picked; what it finds fills the boxes that show it (`shows`,
    // by name). An empty box is accepted and empties them, unless `emptyKeeps`.
    CodeLookup find{};
    QStringList shows{};
    bool emptyKeeps = false;
    bool required = false;  // Code: an empty box is not left (without a word)
    bool keptByNewLine = false;  // a line box that "Unos stavke" leaves as it is
    QString suffix{};  // Number shown-only: written after the figure ("18%")
    GridCell cell{};   // the box stands in this cell, without its caption; none: under its caption
};

}  // namespace ui
