#pragma once

#include <QList>

namespace lagerko {

// The lines of a document while its entry form is open; each form has its
// own. Lines are numbered 1, 2, 3 ... in entry order (rb = position + 1).
//
//   startNew()        "Unos stavke": the next commit adds a line
//   startChange(i)    "Izmena stavke": the next commit rewrites line i
//   commit(line)      leaving the last box of the line
//
// A commit in the new-line mode adds the line and goes on as a change of
// it, so leaving the last box twice rewrites that line instead of adding a
// second one. Before either button a commit writes nothing.
template <class Line>
class LineBuffer {
public:
    enum class Mode { None, New, Change };

    const QList<Line> &lines() const { return lines_; }
    int size() const { return int(lines_.size()); }
    bool isEmpty() const { return lines_.isEmpty(); }
    Mode mode() const { return mode_; }
    // The number the line being entered gets, or has.
    int currentRb() const { return mode_ == Mode::Change ? current_ + 1 : size() + 1; }
    // The line being changed, or -1.
    int current() const { return mode_ == Mode::Change ? current_ : -1; }

    // Replaces every line (a document opened for change) and numbers them.
    void load(QList<Line> lines)
    {
        lines_ = std::move(lines);
        mode_ = Mode::None;
        renumber();
    }
    void startNew() { mode_ = Mode::New; }
    bool startChange(int index)
    {
        if (index < 0 || index >= size())
            return false;
        mode_ = Mode::Change;
        current_ = index;
        return true;
    }
    // Writes the line in the current mode; returns its position, or -1 when
    // nothing was written.
    int commit(Line line)
    {
        if (mode_ == Mode::None)
            return -1;
        if (mode_ == Mode::New) {
            lines_.append(std::move(line));
            mode_ = Mode::Change;
            current_ = size() - 1;
        } else {
            lines_[current_] = std::move(line);
        }
        lines_[current_].rb = current_ + 1;
        return current_;
    }
    // "Brisanje stavke": the others are numbered again; a change of the
    // removed line ends.
    void remove(int index)
    {
        if (index < 0 || index >= size())
            return;
        lines_.removeAt(index);
        if (mode_ == Mode::Change) {
            if (current_ == index)
                mode_ = Mode::None;
            else if (current_ > index)
                --current_;
        }
        renumber();
    }

private:
    void renumber()
    {
        for (int i = 0; i < size(); ++i)
            lines_[i].rb = i + 1;
    }

    QList<Line> lines_;
    Mode mode_ = Mode::None;
    int current_ = -1;
};

}  // namespace lagerko
