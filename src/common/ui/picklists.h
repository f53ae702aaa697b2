#pragma once

#include "common/data/registertable.h"

#include <QHash>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace ui {

// How a pick-list looks a typed code up: the row of the code in its table,
// or nothing, and then `missing` is the refusal.
struct PickListLookup {
    std::function<std::optional<data::RegisterRecord>(const QString &code)> find{};
    QString missing{};  // "Zao mi je ali ne postoji takva grupa!"
};

// The pick-lists of the program by name. F1 in a code box opens the one the
// box names; the list waits for the user and hands back the row taken over,
// or nothing after Esc. The caller puts the row into the box and the publics.
// A list may also look a typed code up in its table, so that a code box
// refuses a code that is not there.
class PickLists {
public:
    using Opener = std::function<std::optional<data::RegisterRecord>(QWidget *parent)>;
    using Lookup = PickListLookup;

    // The program's pick-lists.
    static PickLists &program();

    // Adds or replaces the list `name`; `codeField` is the field of its rows
    // that a code box takes.
    void add(const QString &name, const QString &codeField, Opener open, Lookup lookup = {});
    void remove(const QString &name);
    bool has(const QString &name) const { return lists_.contains(name); }
    QString codeField(const QString &name) const { return lists_.value(name).codeField; }
    // Opens the list and waits; nothing when the list was left or no list has the name.
    std::optional<data::RegisterRecord> pick(const QString &name, QWidget *parent) const;
    // Whether the list looks typed codes up.
    bool looksUp(const QString &name) const;
    // The row of `code` in the list's table; nothing when it is not there.
    std::optional<data::RegisterRecord> find(const QString &name, const QString &code) const;
    // What a code box that holds a code missing from the list says.
    QString missingMessage(const QString &name) const { return lists_.value(name).lookup.missing; }

private:
    struct List {
        QString codeField;
        Opener open;
        Lookup lookup;
    };
    QHash<QString, List> lists_;
};

}  // namespace ui
