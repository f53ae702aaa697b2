/*
 * Holds one program-wide table of pick-lists under their names, which add fills and pick, looksUp
 * and find read. An unknown name, or a list without the needed function, gives nothing or false,
 * so a caller need not ask first.
 */
#include "common/ui/picklists.h"

namespace ui {

PickLists &PickLists::program()
{
    static PickLists lists;
    return lists;
}

void PickLists::add(const QString &name, const QString &codeField, Opener open, Lookup lookup)
{
    // Inserting under a name already present replaces that list.
    lists_.insert(name, {codeField, std::move(open), std::move(lookup)});
}

void PickLists::remove(const QString &name)
{
    lists_.remove(name);
}

std::optional<data::RegisterRecord> PickLists::pick(const QString &name, QWidget *parent) const
{
    const auto it = lists_.constFind(name);
    if (it == lists_.cend() || !it->open)
        return std::nullopt;
    return it->open(parent);
}

bool PickLists::looksUp(const QString &name) const
{
    const auto it = lists_.constFind(name);
    return it != lists_.cend() && it->lookup.find;
}

std::optional<data::RegisterRecord> PickLists::find(const QString &name, const QString &code) const
{
    const auto it = lists_.constFind(name);
    if (it == lists_.cend() || !it->lookup.find)
        return std::nullopt;
    return it->lookup.find(code);
}

}  // namespace ui
