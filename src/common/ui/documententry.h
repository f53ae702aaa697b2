#pragma once

#include "common/core/decimal.h"
#include "common/data/schema.h"
#include "common/ui/documentclaim.h"
#include "common/ui/documentcontext.h"
#include "common/ui/documententrydescription.h"
#include "common/ui/entrylines.h"

#include <QHash>
#include <QWidget>

class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;

namespace ui {

class BoxPanel;
class NumberBox;
class RowsModel;

// The two-page document entry shell: the page "Zaglavlje" with the header's
// boxes, the page "Stavke" with the line boxes over a grid of the lines,
// running totals and the buttons "Unos stavke", "Izmena stavke", "Brisanje
// stavke" (F8), the save and "Odustani". Esc, "Odustani" and the close box
// leave the document unsaved. The entry keeps its own document (context())
// and its own lines (lines()), whatever other forms are open.
//
// A program's entry builds its boxes on headerBoxes() and lineBoxes(), runs
// its rules when boxes are left (whenLeft), and fills in the hooks: open()
// makes or reads the document, a written line goes into its lines and then
// to lineWritten(), save() hands the document to the procedure that writes
// it (the shell itself writes nothing), and leaveUnsaved() gives back what
// unsaved lines moved. The lines are not touched before start().
class DocumentEntry : public QWidget {
    Q_OBJECT
public:
    // `lineFields` describes the fields of the lines' rows (widths, scales).
    DocumentEntry(DocumentEntryDescription description, const ::data::Table &lineFields, DocumentContext context,
                  EntryLines &lines, QWidget *parent = nullptr);
    ~DocumentEntry() override;

    const DocumentEntryDescription &description() const { return d_; }
    const DocumentContext &context() const { return context_; }
    EntryLines &lines() const { return *lines_; }
    // Claims the document (when claims are set) and opens it. False when it
    // may not or cannot be opened (the user was told): the entry must not be
    // shown then.
    bool start();
    bool saved() const { return saved_; }
    // Where the entry claims its document; none: no claims.
    void setClaims(DocumentClaim *claims) { claims_ = claims; }

    BoxPanel &headerBoxes() const { return *headerBoxes_; }
    BoxPanel &lineBoxes() const { return *lineBoxes_; }
    QWidget *headerPage() const { return headerPage_; }
    QWidget *linesPage() const { return linesPage_; }
    QTableView *lineGrid() const { return grid_; }
    // The button that starts a new line (nullptr when the entry has none).
    QPushButton *newLineButton() const { return newLine_; }
    // Shows a page, the focus in `focus` (else the page's first box).
    void showHeader(QWidget *focus = nullptr);
    void showLines(QWidget *focus = nullptr);
    // What a total box shows.
    core::Decimal total(const QString &name) const;

signals:
    // Once, when the entry has closed, saved or not.
    void finished(const ui::DocumentContext &context, bool saved);

protected:
    struct SaveResult {
        bool saved = false;
        QString message{};  // shown when not saved; empty: the procedure told the user
    };

    // A new document's number, once drawn.
    void setNumber(const QString &number);
    // The document opens: a new one gets its number (setNumber) and header,
    // a stored one is read into the boxes and lines. False: it is not opened
    // (the hook told the user).
    virtual bool open() { return true; }
    // The save button: the procedure writes the document. Not saved: the
    // entry stays open with its lines.
    virtual SaveResult save() = 0;
    // The entry closes unsaved: gives back what its unsaved lines moved.
    // False keeps it open (the hook told the user why).
    virtual bool leaveUnsaved() { return true; }
    // "Unos stavke" or "Izmena stavke" began a line (see lines().mode()).
    virtual void lineStarted() {}
    // The grid's current line is `row`.
    virtual void lineShown(int) {}
    // The lines page came to the front.
    virtual void linesShown() {}
    // The running totals by the names of the total boxes.
    virtual QHash<QString, core::Decimal> totals() const { return {}; }
    // A line was written at `at` (lines().commit() or the store's own
    // write, then lines().written()): the grid stands on it, the totals
    // follow and the focus goes to "Unos stavke". Nothing for -1.
    void lineWritten(int at);
    // The lines changed otherwise (loaded, removed): grid and totals follow.
    void linesChanged();
    // Puts a total the form works out itself into its box.
    void setTotal(const QString &name, const core::Decimal &value);

    virtual void message(const QString &title, const QString &text);
    virtual bool confirmDelete();

    void closeEvent(QCloseEvent *e) override;

private:
    void newLine();
    void changeLine();
    void deleteLine();
    void upisi();
    void odustani() { close(); }
    void updateCaption();
    void showTotals();
    bool claimDocument();
    void selectLine(int row);
    int currentLine() const;
    QPushButton *button(const QString &caption, void (DocumentEntry::*slot)(), QWidget *parent);

    DocumentEntryDescription d_;
    ::data::Table lineFields_;
    DocumentContext context_;
    EntryLines *lines_;
    DocumentClaim *claims_ = nullptr;
    bool claimed_ = false, started_ = false, saved_ = false, finished_ = false;

    QTabWidget *pages_;
    QWidget *headerPage_, *linesPage_;
    BoxPanel *headerBoxes_, *lineBoxes_;
    RowsModel *model_;
    QTableView *grid_;
    QHash<QString, NumberBox *> typedTotals_;
    QHash<QString, QLineEdit *> shownTotals_;
    QHash<QString, core::Decimal> totalValues_;
    QPushButton *newLine_ = nullptr;
};

}  // namespace ui
