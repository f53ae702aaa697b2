#include "common/ui/picklists.h"

namespace ui {

PickLists &PickLists::program()
{
    static PickLists lists;
    return lists;
}

void PickLists::add(const QString &name, const QString &codeField, Opener open)
{
    lists_.insert(name, {codeField, std::move(open)});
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

}  // namespace ui
