#pragma once

#include "common/core/decimal.h"
#include "common/data/entrylines.h"
#include "common/data/outcome.h"
#include "common/data/schema.h"
#include "common/ui/documententrydescription.h"

#include <QHash>
#include <QWidget>

#include <functional>

class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QTableView;

namespace ui {

class BoxPanel;
class NumberBox;
class RowsModel;

// One more lines page of a document entry (DocumentEntry::addLinePage):
// its own lines, line boxes over its grid, its own buttons, mode and totals.
//
//   ui::EntryLinePage{.name = u"usluge"_s, .caption = u"Usluge"_s,
//                     .lines = {...}, .lineWrittenBy = u"cena"_s,
//                     .columns = {{u"opis"_s, u"Opis"_s}, {u"cena"_s, u"Cena"_s}},
//                     .buttons = {.newLine = u"Unos"_s, .changeLine = u"Ispravka"_s,
//                                 .deleteLine = u"Brisanje"_s}}
//
// The page browses until its new-line or change button is pressed; then a
// line is being typed (lines().mode() says which), the line boxes are
// editable and the grid, buttons and the entry's other pages wait, until the
// box `lineWrittenBy` is left: the line goes to the store (write) and the
// page browses again. The page's boxes are read-only while it browses.
struct EntryLinePage {
    QString name{};     // the page's objectName
    QString caption{};  // its tab
    QList<Field> lines{};
    QString lineWrittenBy{};
    QList<RegisterColumn> columns{};
    QList<TotalBox> totals{};
    // The save and cancel captions are not used: the entry has one save.
    EntryButtons buttons{.save = {}, .cancel = {}};
    // After a delete the focus goes to the grid; else to the new-line button.
    bool deleteFocusesGrid = false;
};

class LinePage : public QWidget {
    Q_OBJECT
public:
    LinePage(EntryLinePage description, const ::data::Table &lineFields, ::data::EntryLines &lines,
             QWidget *parent = nullptr);

    const EntryLinePage &description() const { return d_; }
    ::data::EntryLines &lines() const { return lines_; }
    BoxPanel &boxes() const { return *boxes_; }
    QTableView *grid() const { return grid_; }
    QPushButton *newLineButton() const { return newLine_; }
    QPushButton *changeLineButton() const { return changeLine_; }
    QPushButton *deleteLineButton() const { return deleteLine_; }
    bool typing() const { return typing_; }
    // The grid's current line, or -1.
    int currentLine() const;
    void selectLine(int row);

    // The hooks of the form that owns the page.
    // Line i as the boxes show it (the grid's row by default).
    std::function<QVariantMap(int i)> lineValues;
    // Writes the typed line (the boxes' values by field name) where lines()
    // says; `at` is where it went, -1 when nothing was written.
    std::function<::data::Outcome(const QVariantMap &typed, int &at)> writeLine;
    // A line was begun (lines().mode() says how): the form may lock boxes
    // and choose the first box.
    std::function<void()> lineStarted;
    // The grid's current line is `row`.
    std::function<void(int row)> lineShown;
    // The running totals by the names of the total boxes.
    std::function<QHash<QString, core::Decimal>()> totals;
    // Asked before a line is deleted.
    std::function<bool()> confirmDelete;
    // Tells the user what the store refused.
    std::function<void(const QString &title, const QString &text)> message;

    // The lines changed otherwise (loaded, removed): grid and totals follow.
    void linesChanged();
    void showTotals();
    core::Decimal total(const QString &name) const;
    void setTotal(const QString &name, const core::Decimal &value);
    // A button of the form's own after the page's buttons.
    QPushButton *addButton(const QString &caption, std::function<void()> action);
    // As the new-line and change buttons do.
    void startNewLine() { newLine(); }
    void startChangeLine() { changeLine(); }
    // Writes what the boxes hold now, as leaving `lineWrittenBy` does.
    bool write();
    // The line typed was given up: back to browsing, nothing written.
    void giveUp();

signals:
    // A line is being typed, or the page browses again.
    void typingChanged(bool typing);
    // Lines were written or removed.
    void changed();

private:
    void newLine();
    void changeLine();
    void deleteLine();
    void setTyping(bool typing);
    void afterWrite(int at);
    void focusFirstBox();

    EntryLinePage d_;
    ::data::Table lineFields_;
    ::data::EntryLines &lines_;
    BoxPanel *boxes_;
    RowsModel *model_;
    QTableView *grid_;
    QHash<QString, NumberBox *> typedTotals_;
    QHash<QString, QLineEdit *> shownTotals_;
    QHash<QString, core::Decimal> totalValues_;
    QPushButton *newLine_ = nullptr, *changeLine_ = nullptr, *deleteLine_ = nullptr;
    QList<QPushButton *> ownButtons_;
    QHBoxLayout *buttons_;
    bool typing_ = false;
};

}  // namespace ui
