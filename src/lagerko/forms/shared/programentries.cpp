/*
 * Makes document entries by name from one program-wide registry.
 */
#include "lagerko/forms/shared/programentries.h"

namespace lagerko {

ui::DocumentEntry *EntryRegistry::make(const QString &name, Session &s, const ui::DocumentContext &c, QWidget *parent) const
{
    const auto it = makers_.constFind(name);
    return it == makers_.cend() ? nullptr : (*it)(s, c, parent);
}

EntryRegistry &programEntries()
{
    // Created on the first call, then shared by all callers.
    static EntryRegistry entries;
    return entries;
}

}  // namespace lagerko
