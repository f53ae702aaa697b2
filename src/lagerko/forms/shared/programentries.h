#pragma once

#include "common/ui/documentcontext.h"
#include "lagerko/proc/session.h"

#include <QHash>

#include <functional>

class QWidget;

namespace ui {
class DocumentEntry;
}

namespace lagerko {

// The document entries that lists open by name (the entry's form name): a
// list makes the entry of a document without knowing its class.
class EntryRegistry {
public:
    using Maker = std::function<ui::DocumentEntry *(Session &s, const ui::DocumentContext &c, QWidget *parent)>;

    // Adds or replaces the maker of `name`.
    void add(const QString &name, Maker maker) { makers_.insert(name, std::move(maker)); }
    bool has(const QString &name) const { return makers_.contains(name); }
    // The entry of `name` over `c`, not yet started; nullptr when no such
    // entry is registered.
    ui::DocumentEntry *make(const QString &name, Session &s, const ui::DocumentContext &c, QWidget *parent) const;

private:
    QHash<QString, Maker> makers_;
};

// The trade program's entries, filled with its forms (registerProgramForms).
EntryRegistry &programEntries();

}  // namespace lagerko
