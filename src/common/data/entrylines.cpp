/*
 * Tracks which line the next write goes to as lines are added, changed and removed; the lines
 * themselves stay behind size() and removeLine().
 */
#include "common/data/entrylines.h"

namespace data {

int EntryLines::target() const
{
    switch (mode_) {
    case Mode::New:
        return size();
    case Mode::Change:
        return current_ < size() ? current_ : -1;
    case Mode::None:
        break;
    }
    return -1;
}

bool EntryLines::startChange(int i)
{
    if (i < 0 || i >= size())
        return false;
    mode_ = Mode::Change;
    current_ = i;
    return true;
}

void EntryLines::written(int i)
{
    if (i < 0 || i >= size())
        return;
    mode_ = Mode::Change;
    current_ = i;
}

bool EntryLines::remove(int i)
{
    if (i < 0 || i >= size() || !removeLine(i))
        return false;
    if (mode_ == Mode::Change) {
        if (current_ == i)
            mode_ = Mode::None;
        else if (current_ > i)
            --current_;
    }
    return true;
}

}  // namespace data
