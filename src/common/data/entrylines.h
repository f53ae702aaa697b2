#pragma once

#include <QList>
#include <QVariantMap>

#include <functional>

namespace data {

// The lines of one open document entry: what its grid shows and where the
// next written line goes. Each opening of an entry has its own, so nothing
// another form does can empty them.
//
//   startNew()       "Unos stavke": the next line written is added
//   startChange(i)   "Izmena stavke": the next line written replaces line i
//   written(i)       line i was written; it stays the line being changed,
//                    so writing it again replaces it instead of adding one
//   remove(i)        F8: the others are numbered again
//
// Before either button nothing is written. The store behind it is the
// entry's: a LineBuffer of its own lines, or lines a procedure keeps.
class EntryLines {
public:
    enum class Mode { None, New, Change };

    virtual ~EntryLines() = default;

    virtual int size() const = 0;
    // Line i as the grid shows it: its fields by name, with rb.
    virtual QVariantMap row(int i) const = 0;

    bool isEmpty() const { return size() == 0; }
    Mode mode() const { return mode_; }
    // The line being changed, or -1.
    int current() const { return mode_ == Mode::Change ? current_ : -1; }
    // Where a line written now goes: size() for a new line, the line being
    // changed, or -1 when nothing is to be written.
    int target() const;
    // The number (rb) the line being entered gets or has.
    int currentRb() const { return mode_ == Mode::Change ? current_ + 1 : size() + 1; }

    void startNew() { mode_ = Mode::New; }
    bool startChange(int i);
    void written(int i);
    // False when the line is not there or its store refused to let it go
    // (and told the user why).
    bool remove(int i);
    // No line being entered (after the lines were loaded again).
    void reset() { mode_ = Mode::None; }

protected:
    // Removes line i and numbers the rest 1, 2, ...; false keeps it.
    virtual bool removeLine(int i) = 0;

private:
    Mode mode_ = Mode::None;
    int current_ = -1;
};

// The lines of an entry held as its own typed lines (`Line` has an int rb,
// numbered 1, 2, ... in entry order); `toRow` gives the fields the grid
// shows. A procedure takes lines() when the document is saved.
template <class Line>
class LineBuffer : public EntryLines {
public:
    using ToRow = std::function<QVariantMap(const Line &)>;
    LineBuffer() = default;  // a grid then shows only the line numbers
    explicit LineBuffer(ToRow toRow) : toRow_(std::move(toRow)) {}

    const QList<Line> &lines() const { return lines_; }
    int size() const override { return int(lines_.size()); }
    QVariantMap row(int i) const override
    {
        QVariantMap r = toRow_ ? toRow_(lines_.at(i)) : QVariantMap();
        r.insert(QStringLiteral("rb"), lines_.at(i).rb);
        return r;
    }

    // The stored lines of a document opened for change.
    void load(QList<Line> lines)
    {
        lines_ = std::move(lines);
        renumber();
        reset();
    }
    // Writes `line` where target() says; its position, or -1 when nothing
    // was written.
    int commit(Line line)
    {
        const int at = target();
        if (at < 0)
            return -1;
        if (at == size())
            lines_.append(std::move(line));
        else
            lines_[at] = std::move(line);
        lines_[at].rb = at + 1;
        written(at);
        return at;
    }

protected:
    bool removeLine(int i) override
    {
        lines_.removeAt(i);
        renumber();
        return true;
    }

private:
    void renumber()
    {
        for (qsizetype i = 0; i < lines_.size(); ++i)
            lines_[i].rb = int(i) + 1;
    }

    ToRow toRow_;
    QList<Line> lines_;
};

}  // namespace data
