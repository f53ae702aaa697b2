#pragma once

#include "common/data/registertable.h"

#include <QHash>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace ui {

// The pick-lists of the program by name. F1 in a code box opens the one the
// box names; the list waits for the user and hands back the row taken over,
// or nothing after Esc. The caller puts the row into the box and the publics.
class PickLists {
public:
    using Opener = std::function<std::optional<data::RegisterRecord>(QWidget *parent)>;

    // The program's pick-lists.
    static PickLists &program();

    // Adds or replaces the list `name`; `codeField` is the field of its rows
    // that a code box takes.
    void add(const QString &name, const QString &codeField, Opener open);
    void remove(const QString &name);
    bool has(const QString &name) const { return lists_.contains(name); }
    QString codeField(const QString &name) const { return lists_.value(name).codeField; }
    // Opens the list and waits; nothing when the list was left or no list has the name.
    std::optional<data::RegisterRecord> pick(const QString &name, QWidget *parent) const;

private:
    struct List {
        QString codeField;
        Opener open;
    };
    QHash<QString, List> lists_;
};

}  // namespace ui
